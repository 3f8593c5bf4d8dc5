#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the Battery page (template 136).
enum BatteryControl : int {
    kBackupBatteryEdit = 1002,
    kSmartVoltageEdit = 1003,
    kSmartTemperatureEdit = 1004,
    kSmartCapacityEdit = 1008,
    kBatteryAlarmEdit = 1010,
    kBatteryUpdateButton = 1001,
    kBatteryClearButton = 1006,
};

// Template 136: the Battery page.
const ui::DialogTemplate& BatteryTemplate();

}  // namespace qhn::device_utility
