#include "tracker_template.h"

#include "page_template.h"

namespace qhn::device_utility {

using ui::ControlKind;

const ui::DialogTemplate& TrackerTemplate() {
    // clang-format off
    static const ui::DialogTemplate pageTemplate = PageTemplate(135, {
        {kUnaddressed, ControlKind::Static, "WWAN APN :", 7, 9, 44, 8},
        {kApnStatus, ControlKind::Edit, "", 55, 7, 84, 14, kScrollingStatusEdit},
        {kApnInput, ControlKind::Edit, "", 143, 7, 84, 14, kEntryEdit},
        {kUnaddressed, ControlKind::Static, "WWAN DNS1 :", 7, 27, 48, 8},
        {kDns1Status, ControlKind::Edit, "", 59, 25, 64, 14, kScrollingStatusEdit},
        {kDns1Input, ControlKind::IpAddress, "", 127, 25, 100, 15},
        {kUnaddressed, ControlKind::Static, "WWAN DNS2 :", 7, 46, 48, 8},
        {kDns2Status, ControlKind::Edit, "", 59, 44, 64, 14, kScrollingStatusEdit},
        {kDns2Input, ControlKind::IpAddress, "", 127, 44, 100, 15},
        {kUnaddressed, ControlKind::Static, "Server IP :", 7, 65, 36, 8},
        {kServerIpStatus, ControlKind::Edit, "", 59, 63, 64, 14, kScrollingStatusEdit},
        {kServerIpInput, ControlKind::IpAddress, "", 127, 63, 100, 15},
        {kUnaddressed, ControlKind::Static, "Server Port :", 7, 84, 42, 8},
        {kServerPortStatus, ControlKind::Edit, "", 59, 82, 42, 14, kScrollingStatusEdit},
        {kServerPortInput, ControlKind::Edit, "", 105, 82, 42, 14, kEntryEdit},
        {kUnaddressed, ControlKind::Static, "Machine Name :", 7, 102, 52, 8},
        {kMachineNameStatus, ControlKind::Edit, "", 63, 100, 80, 14, kScrollingStatusEdit},
        {kMachineNameInput, ControlKind::Edit, "", 147, 100, 80, 14, kEntryEdit},
        {kUnaddressed, ControlKind::Static, "Phone Number :", 7, 121, 52, 8},
        {kPhoneSlotCombo, ControlKind::ComboBox, "", 63, 119, 28, 100, kValueCombo},
        {kPhoneNumberStatus, ControlKind::Edit, "", 95, 119, 64, 14, kScrollingStatusEdit},
        {kPhoneNumberInput, ControlKind::Edit, "", 163, 119, 64, 14, kEntryEdit},

        {kUnaddressed, ControlKind::Static, "Tracker :", 245, 9, 30, 8},
        {kTrackerStatus, ControlKind::Edit, "", 277, 7, 31, 14, kScrollingStatusEdit},
        {kTrackerCombo, ControlKind::ComboBox, "", 313, 7, 43, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Tracker Mode :", 245, 27, 49, 8},
        {kTrackerModeStatus, ControlKind::Edit, "", 297, 25, 71, 14, kScrollingStatusEdit},
        {kTrackerModeCombo, ControlKind::ComboBox, "", 372, 25, 83, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Activation Time :", 245, 46, 54, 8},
        {kActivationTimeStatus, ControlKind::Edit, "", 302, 44, 37, 14, kScrollingStatusEdit},
        {kActivationTimeCombo, ControlKind::ComboBox, "", 343, 44, 40, 100, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Send Period :", 245, 65, 44, 8},
        {kSendPeriodStatus, ControlKind::Edit, "", 291, 63, 37, 14, kScrollingStatusEdit},
        {kSendPeriodCombo, ControlKind::ComboBox, "", 333, 63, 44, 100, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Acceleration Force :", 245, 84, 65, 8},
        {kAccelerationStatus, ControlKind::Edit, "", 312, 82, 24, 14, kScrollingStatusEdit},
        {kAccelerationCombo, ControlKind::ComboBox, "", 342, 82, 36, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "Tilt Angle :", 245, 102, 35, 8},
        {kTiltAngleStatus, ControlKind::Edit, "", 282, 100, 26, 14, kScrollingStatusEdit},
        {kTiltAngleCombo, ControlKind::ComboBox, "", 314, 100, 35, 49, kValueCombo},
        {kUnaddressed, ControlKind::Static, "IMEI :", 245, 121, 20, 8},
        {kImeiStatus, ControlKind::Edit, "", 267, 119, 94, 14, kScrollingStatusEdit},

        {kUnaddressed, ControlKind::Static, "SMS :", 7, 147, 19, 8},
        {kSmsStatus, ControlKind::Edit, "", 30, 145, 31, 14, kScrollingStatusEdit},
        {kSmsCombo, ControlKind::ComboBox, "", 65, 145, 42, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "SMS Coding Type :", 113, 147, 61, 8},
        {kSmsCodingStatus, ControlKind::Edit, "", 177, 145, 47, 14, kScrollingStatusEdit},
        {kSmsCodingCombo, ControlKind::ComboBox, "", 229, 145, 45, 50, kValueCombo},
        {kUnaddressed, ControlKind::Static, "SMS Content :", 7, 165, 47, 8},
        {kSmsContentStatus, ControlKind::Edit, "", 57, 163, 198, 53, kScrollingStatusEdit},
        {kSmsContentInput, ControlKind::Edit, "", 259, 163, 198, 53, kEntryEdit},

        {kSetAllButton, ControlKind::PushButton, "Set", 400, 99, 58, 27},
        {kGetAllButton, ControlKind::PushButton, "Get", 400, 131, 58, 27},
        {kProgressBar, ControlKind::ProgressBar, "", 7, 219, 451, 8},
    });
    // clang-format on
    return pageTemplate;
}

}  // namespace qhn::device_utility
