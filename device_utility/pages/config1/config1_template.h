#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the Config 1 page (template 129).
enum Config1Control : int {
    kBiosVersionEdit = 1045,
    kMcuVersionEdit = 1002,
    kHardwareVersionEdit = 1038,
    kIgnitionEdit = 1003,
    kInputVoltageEdit = 1004,
    kInputFrequencyEdit = 1036,
    kSystemInfoUpdateButton = 1051,
    kIoBoardEdit = 1034,
    kWwanEdit = 1008,
    kWwanWakeupEdit = 1010,
    kWwanCombo = 1005,
    kWwanWakeupCombo = 1007,
    kWwanSetButton = 1001,
    kWifi1Edit = 1012,
    kWifi2Edit = 1015,
    kWifi3Edit = 1022,
    kWifi1Combo = 1009,
    kWifi2Combo = 1011,
    kWifi3Combo = 1013,
    kWifiSetButton = 1006,
    kSimCardEdit = 1037,
    kSimCardCombo = 1027,
    kSimCardSelectButton = 1041,
    kBtEdit = 1024,
    kBtCombo = 1016,
    kBtSetButton = 1014,
    kGpsEdit = 1026,
    kGpsCombo = 1018,
    kGpsSetButton = 1017,
    kWdtEdit = 1030,
    kWdtCombo = 1019,
    kWdtSetButton = 1021,
    kWdtTimeoutEdit = 1031,
    kWdtTimeoutCombo = 1020,
    kWdtTimeoutSetButton = 1028,
};

// Template 129: the Config 1 page.
const ui::DialogTemplate& Config1Template();

}  // namespace qhn::device_utility
