#include "rfid_template.h"

#include "page_template.h"

namespace qhn::device_utility {

using ui::ControlKind;

const ui::DialogTemplate& RfidTemplate() {
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(134, {
        {kUnaddressed, ControlKind::Static, "RFID :", 7, 10, 22, 8},
        {kRfidStateEdit, ControlKind::Edit, "", 34, 7, 40, 14, kStatusEdit},
        {kRfidSwitchCombo, ControlKind::ComboBox, "", 80, 7, 41, 50, kValueCombo},
        {kRfidSetButton, ControlKind::PushButton, "Set", 127, 7, 50, 14},
        {kUnaddressed, ControlKind::Static, "RFID Index :", 7, 35, 42, 8},
        {kCardSlotCombo, ControlKind::ComboBox, "", 53, 34, 48, 100, kValueCombo},
        {kSetCardButton, ControlKind::PushButton, "Set RFID Card Number", 107, 29, 87, 22},
        {kCardNumberEdit, ControlKind::Edit, "", 201, 34, 152, 14, kEntryEdit},
        {kCardRefreshButton, ControlKind::PushButton, "Refresh", 394, 56, 65, 37},
        {kCardList, ControlKind::ListView, "", 7, 56, 382, 172, kReportList},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
