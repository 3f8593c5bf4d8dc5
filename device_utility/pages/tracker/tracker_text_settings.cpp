#include "tracker_text_settings.h"

#include "tracker_template.h"

namespace qhn::device_utility {

const std::vector<TextSetting>& TrackerTextSettings() {
    using namespace device_settings;
    using Item = TrackerItem;
    // clang-format off
    static const std::vector<TextSetting> settings{
        {Item::kApn, "WWAN APN", kApnStatus, kApnInput, false, ApnCalls()},
        {Item::kDns1, "WWAN DNS1", kDns1Status, kDns1Input, true, Dns1Calls()},
        {Item::kDns2, "WWAN DNS2", kDns2Status, kDns2Input, true, Dns2Calls()},
        {Item::kServerIp, "Server IP", kServerIpStatus, kServerIpInput, true, ServerIpCalls()},
        {Item::kServerPort, "Server Port", kServerPortStatus, kServerPortInput, false,
         ServerPortCalls()},
        {Item::kMachineName, "Machine Name", kMachineNameStatus, kMachineNameInput, false,
         MachineNameCalls()},
        {Item::kPhoneNumber, "Phone Number", kPhoneNumberStatus, kPhoneNumberInput, false,
         PhoneNumberCalls()},
        {Item::kImei, "IMEI", kImeiStatus, 0, false, ImeiCalls()},
    };
    // clang-format on
    return settings;
}

}  // namespace qhn::device_utility
