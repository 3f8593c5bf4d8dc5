#include "device_utility/pages/ibutton/ibutton_template.h"

#include "page_template.h"

namespace qhn::device_utility {

using ui::ControlKind;

const ui::DialogTemplate& IButtonTemplate() {
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(133, {
        {kUnaddressed, ControlKind::Static, "iButton :", 7, 10, 28, 8},
        {kIButtonStateEdit, ControlKind::Edit, "", 39, 7, 40, 14, kStatusEdit},
        {kIButtonSwitchCombo, ControlKind::ComboBox, "", 84, 7, 41, 50, kValueCombo},
        {kIButtonSetButton, ControlKind::PushButton, "Set", 130, 7, 50, 14},

        {kUnaddressed, ControlKind::Static, "iButton Key Index :", 7, 31, 63, 8},
        {kKeySlotCombo, ControlKind::ComboBox, "", 72, 30, 34, 150, kValueCombo},
        {kGetKeyButton, ControlKind::PushButton, "Get iButton Key", 113, 27, 61, 17},
        {kUnaddressed, ControlKind::Static, "CRC", 179, 32, 15, 8},
        {kCrcReadEdit, ControlKind::Edit, "", 197, 30, 26, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Serial number", 224, 32, 49, 8},
        {kSerial1ReadEdit, ControlKind::Edit, "", 275, 30, 17, 14, kStatusEdit},
        {kSerial2ReadEdit, ControlKind::Edit, "", 297, 30, 17, 14, kStatusEdit},
        {kSerial3ReadEdit, ControlKind::Edit, "", 319, 30, 17, 14, kStatusEdit},
        {kSerial4ReadEdit, ControlKind::Edit, "", 341, 30, 17, 14, kStatusEdit},
        {kSerial5ReadEdit, ControlKind::Edit, "", 363, 30, 17, 14, kStatusEdit},
        {kSerial6ReadEdit, ControlKind::Edit, "", 385, 30, 17, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Family", 407, 32, 21, 8},
        {kFamilyReadEdit, ControlKind::Edit, "", 433, 30, 26, 14, kStatusEdit},

        {kSetKeyButton, ControlKind::PushButton, "Set iButton Key", 113, 54, 61, 17},
        {kUnaddressed, ControlKind::Static, "CRC", 179, 57, 15, 8},
        {kCrcEntryEdit, ControlKind::Edit, "", 197, 56, 26, 14, kEntryEdit},
        {kUnaddressed, ControlKind::Static, "Serial number", 224, 57, 49, 8},
        {kSerial1EntryEdit, ControlKind::Edit, "", 275, 56, 17, 14, kEntryEdit},
        {kSerial2EntryEdit, ControlKind::Edit, "", 297, 56, 17, 14, kEntryEdit},
        {kSerial3EntryEdit, ControlKind::Edit, "", 319, 56, 17, 14, kEntryEdit},
        {kSerial4EntryEdit, ControlKind::Edit, "", 341, 56, 17, 14, kEntryEdit},
        {kSerial5EntryEdit, ControlKind::Edit, "", 363, 56, 17, 14, kEntryEdit},
        {kSerial6EntryEdit, ControlKind::Edit, "", 385, 56, 17, 14, kEntryEdit},
        {kUnaddressed, ControlKind::Static, "Family", 407, 57, 21, 8},
        {kFamilyEntryEdit, ControlKind::Edit, "", 433, 56, 26, 14, kEntryEdit},

        {kKeyRefreshButton, ControlKind::PushButton, "Refresh", 404, 77, 55, 27},
        {kKeyList, ControlKind::ListView, "", 7, 77, 393, 151, kReportList},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
