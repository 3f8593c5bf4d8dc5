#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the G-Sensor page (template 132).
enum GsensorControl : int {
    kRegisterSelector = 1005,
    kReadRegisterButton = 1001,
    kReadValueEdit = 1002,
    kWriteRegisterButton = 1006,
    kWriteValueEdit = 1003,
    kRegisterRefreshButton = 1014,
    kRegisterList = 1032,
    kAccelerationXEdit = 1004,
    kAccelerationYEdit = 1008,
    kAccelerationZEdit = 1010,
};

// Template 132: the G-Sensor page.
const ui::DialogTemplate& GsensorTemplate();

}  // namespace qhn::device_utility
