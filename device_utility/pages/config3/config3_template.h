#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the Config 3 page (template 131).
enum Config3Control : int {
    kPowerTypeGetButton = 1001,
    kPowerTypeEdit = 1002,
    kVoltageLevelEdit = 1003,
    kDelayOffEdit = 1004,
    kVoltageLevelCombo = 1005,
    kVoltageLevelSetButton = 1006,
    kDelayOffCombo = 1007,
    kDelayOnEdit = 1008,
    kDelayOnCombo = 1009,
    kPowerOffEdit = 1010,
    kPowerOffCombo = 1011,
    kPowerOnEdit = 1012,
    kPowerOnCombo = 1013,
    kDelaySetButton = 1014,
    kAlarmSwitchEdit = 1015,
    kAlarmSwitchCombo = 1016,
    kAlarmSwitchSetButton = 1017,
    kAlarmHourEdit = 1022,
    kAlarmHourCombo = 1023,
    kAlarmMinuteEdit = 1024,
    kAlarmMinuteCombo = 1025,
    kAlarmSecondEdit = 1026,
    kAlarmSecondCombo = 1027,
    kAlarmSetButton = 1028,
};

// Template 131: the Config 3 page.
const ui::DialogTemplate& Config3Template();

}  // namespace qhn::device_utility
