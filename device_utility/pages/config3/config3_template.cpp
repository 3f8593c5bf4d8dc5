#include "config3_template.h"

#include "page_template.h"

namespace qhn::device_utility {

using ui::ControlKind;
using ui::Style;

const ui::DialogTemplate& Config3Template() {
    // Group boxes come first, so that the controls they frame are drawn over them.
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(131, {
        {kUnaddressed, ControlKind::GroupBox, "Low Battery Voltage Protection", 7, 7, 452, 53},
        {kUnaddressed, ControlKind::GroupBox, "Power Input Type", 7, 63, 452, 33},
        {kUnaddressed, ControlKind::GroupBox, "Delay Time", 7, 99, 452, 51},
        {kUnaddressed, ControlKind::GroupBox, "RTC Wake Up Timer", 7, 154, 452, 74},

        // Column heads over the voltage level's status and combo: 12 V and 24 V supplies, each
        // with its startup and shutdown voltage.
        {kUnaddressed, ControlKind::Static, "      12V       /     24V", 123, 19, 64, 8},
        {kUnaddressed, ControlKind::Static, "      12V       /     24V", 249, 19, 64, 8},
        {kUnaddressed, ControlKind::Static, "Startup/Shutdown Startup/Shutdown", 102, 28, 120, 8},
        {kUnaddressed, ControlKind::Static, "Startup/Shutdown Startup/Shutdown", 228, 28, 120, 8},
        {kUnaddressed, ControlKind::Static, "Voltage Level :", 49, 42, 48, 8, kRowLabel},
        {kVoltageLevelEdit, ControlKind::Edit, "", 101, 40, 120, 14, kScrollingStatusEdit | Style::Center},
        {kVoltageLevelCombo, ControlKind::ComboBox, "", 227, 40, 120, 50, kValueCombo},
        {kVoltageLevelSetButton, ControlKind::PushButton, "Set", 358, 22, 59, 30},

        {kUnaddressed, ControlKind::Static, "Power Type :", 134, 77, 44, 8, kRowLabel},
        {kPowerTypeEdit, ControlKind::Edit, "", 182, 75, 78, 14, kScrollingStatusEdit},
        {kPowerTypeGetButton, ControlKind::PushButton, "Get", 265, 72, 65, 19},

        {kUnaddressed, ControlKind::Static, "Delay Off :", 39, 112, 36, 8, kRowLabel},
        {kDelayOffEdit, ControlKind::Edit, "", 79, 110, 40, 14, kScrollingStatusEdit},
        {kDelayOffCombo, ControlKind::ComboBox, "", 126, 110, 48, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Delay On :", 39, 131, 35, 8, kRowLabel},
        {kDelayOnEdit, ControlKind::Edit, "", 79, 129, 40, 14, kScrollingStatusEdit},
        {kDelayOnCombo, ControlKind::ComboBox, "", 126, 129, 48, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Power Off :", 188, 112, 38, 8, kRowLabel},
        {kPowerOffEdit, ControlKind::Edit, "", 231, 110, 40, 14, kScrollingStatusEdit},
        {kPowerOffCombo, ControlKind::ComboBox, "", 276, 110, 48, 100, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Power On :", 188, 131, 37, 8, kRowLabel},
        {kPowerOnEdit, ControlKind::Edit, "", 231, 129, 40, 14, kScrollingStatusEdit},
        {kPowerOnCombo, ControlKind::ComboBox, "", 276, 129, 48, 100, kValueCombo},
        {kDelaySetButton, ControlKind::PushButton, "Set", 338, 114, 88, 26},

        {kUnaddressed, ControlKind::Static, "Alarm :", 146, 177, 24, 8, kRowLabel},
        {kAlarmSwitchEdit, ControlKind::Edit, "", 174, 175, 40, 14, kScrollingStatusEdit},
        {kAlarmSwitchCombo, ControlKind::ComboBox, "", 219, 175, 44, 50, kValueCombo},
        {kAlarmSwitchSetButton, ControlKind::PushButton, "Set", 268, 172, 50, 19},
        {kUnaddressed, ControlKind::Static, "Alarm Timer :", 38, 206, 43, 8, kRowLabel},
        {kUnaddressed, ControlKind::Static, "Hour :", 88, 206, 21, 8, kRowLabel},
        {kAlarmHourEdit, ControlKind::Edit, "", 113, 204, 24, 14, kScrollingStatusEdit},
        {kAlarmHourCombo, ControlKind::ComboBox, "", 142, 204, 31, 100, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Min :", 180, 206, 16, 8, kRowLabel},
        {kAlarmMinuteEdit, ControlKind::Edit, "", 200, 204, 24, 14, kScrollingStatusEdit},
        {kAlarmMinuteCombo, ControlKind::ComboBox, "", 229, 204, 31, 100, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Sec :", 266, 206, 17, 8, kRowLabel},
        {kAlarmSecondEdit, ControlKind::Edit, "", 288, 204, 24, 14, kScrollingStatusEdit},
        {kAlarmSecondCombo, ControlKind::ComboBox, "", 317, 204, 31, 100, kValueCombo},
        {kAlarmSetButton, ControlKind::PushButton, "Set", 355, 201, 68, 19},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
