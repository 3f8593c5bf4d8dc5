#include "battery_template.h"

#include "page_template.h"

namespace qhn::device_utility {

using ui::ControlKind;

const ui::DialogTemplate& BatteryTemplate() {
    // The alarm text lies over the backup battery state; only one of them is shown at a time. It
    // is wider than the state, so that the longest alarm ("Low battery & Over Temperature")
    // shows whole; "Clear" keeps its gap to it.
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(136, {
        {kUnaddressed, ControlKind::Static, "Battery Status :", 178, 27, 52, 8, kRowLabel},
        {kBackupBatteryEdit, ControlKind::Edit, "", 236, 25, 92, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Smart Battery Voltage :", 154, 62, 76, 8, kRowLabel},
        {kSmartVoltageEdit, ControlKind::Edit, "", 237, 60, 92, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Smart Battery Temperature :", 136, 97, 94, 8,
         kRowLabel},
        {kSmartTemperatureEdit, ControlKind::Edit, "", 238, 95, 92, 14, kStatusEdit},
        {kUnaddressed, ControlKind::Static, "Smart Battery Capacity :", 150, 132, 80, 8,
         kRowLabel},
        {kSmartCapacityEdit, ControlKind::Edit, "", 238, 130, 92, 14, kStatusEdit},
        {kBatteryAlarmEdit, ControlKind::Edit, "", 236, 25, 124, 14, kStatusEdit},
        {kBatteryUpdateButton, ControlKind::PushButton, "Update", 208, 167, 50, 32},
        {kBatteryClearButton, ControlKind::PushButton, "Clear", 367, 25, 50, 14},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
