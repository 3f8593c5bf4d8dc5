#pragma once

#include "ui/dialog_template.h"

namespace qhn::device_utility {

// Controls of the Tracker page (template 135).
enum TrackerControl : int {
    kSetAllButton = 1001,
    kApnStatus = 1002,
    kApnInput = 1003,
    kDns1Status = 1004,
    kPhoneSlotCombo = 1005,
    kGetAllButton = 1006,
    kTrackerCombo = 1007,
    kDns2Status = 1008,
    kTrackerModeCombo = 1009,
    kServerIpStatus = 1010,
    kActivationTimeCombo = 1011,
    kServerPortStatus = 1012,
    kSendPeriodCombo = 1013,
    kServerPortInput = 1015,
    kAccelerationCombo = 1016,
    kTiltAngleCombo = 1018,
    kSmsCombo = 1019,
    kSmsCodingCombo = 1020,
    kMachineNameStatus = 1022,
    kMachineNameInput = 1024,
    kPhoneNumberStatus = 1026,
    kPhoneNumberInput = 1030,
    kTrackerStatus = 1031,
    kTrackerModeStatus = 1034,
    kActivationTimeStatus = 1035,
    kSendPeriodStatus = 1036,
    kAccelerationStatus = 1037,
    kTiltAngleStatus = 1038,
    kDns1Input = 1042,
    kDns2Input = 1043,
    kServerIpInput = 1044,
    kImeiStatus = 1045,
    kSmsStatus = 1046,
    kSmsCodingStatus = 1047,
    kSmsContentStatus = 1048,
    kSmsContentInput = 1049,
    kProgressBar = 1050,
};

// Template 135: the Tracker page.
const ui::DialogTemplate& TrackerTemplate();

}  // namespace qhn::device_utility
