/*
 * Ties each text setting of the Tracker page to its name, its two controls and its device calls,
 * in a table built once on first use.
 */
#include "device_utility/pages/tracker_text_settings.h"

#include "tracker_template.h"

namespace qhn::device_utility {

const std::vector<TextSetting>& TrackerTextSettings() {
    using namespace device_settings;
    // The flag is true exactly where the input is an IpAddress control and must change with the
    // template. IMEI has input id 0, which no control here uses: it is shown but not entered.
    static const std::vector<TextSetting> settings{
        {"WWAN APN", kApnStatus, kApnInput, false, ApnCalls()},
        {"WWAN DNS1", kDns1Status, kDns1Input, true, Dns1Calls()},
        {"WWAN DNS2", kDns2Status, kDns2Input, true, Dns2Calls()},
        {"Server IP", kServerIpStatus, kServerIpInput, true, ServerIpCalls()},
        {"Server Port", kServerPortStatus, kServerPortInput, false, ServerPortCalls()},
        {"Machine Name", kMachineNameStatus, kMachineNameInput, false, MachineNameCalls()},
        {"Phone Number", kPhoneNumberStatus, kPhoneNumberInput, false, PhoneNumberCalls()},
        {"IMEI", kImeiStatus, 0, false, ImeiCalls()},
    };
    return settings;
}

}  // namespace qhn::device_utility
