#include "device_utility/pages/tracker_text_settings.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "device_control/qhn5876.h"
#include "device_utility/tab_page/page_tables.h"
#include "tracker_template.h"
#include "ui/cut_text.h"

namespace qhn::device_utility {

namespace {

// Longest server port text that is converted; the rest of the input is ignored.
constexpr std::size_t kPortTextLimit = 15;
constexpr std::int32_t kHighestPort = 65535;

// A text in a zeroed buffer of Capacity bytes, cut to Capacity - 1 between characters, and its
// length up to the first NUL.
template <std::size_t Capacity>
struct FixedText {
    explicit FixedText(const std::string& text) {
        ui::CutText(text, Capacity - 1).copy(bytes.data(), Capacity - 1);
        length = static_cast<std::int32_t>(strnlen(bytes.data(), Capacity));
    }
    std::array<char, Capacity> bytes{};
    std::int32_t length = 0;
};

// An APN the device holds may be one longer than the setter takes: it is refused, not cut.
constexpr std::size_t kApnCapacity = 64;
constexpr std::size_t kAddressCapacity = 16;
constexpr std::size_t kMachineNameCapacity = 16;
constexpr std::size_t kPhoneRecordBytes = 20;

}  // namespace

const std::vector<TextSetting>& TrackerTextSettings() {
    // clang-format off
    static const std::vector<TextSetting> settings{
        {"WWAN APN", kApnStatus, kApnInput, false, 65,
         [](int, char* b, std::int32_t n) { return Get3GAPN(b, n); },
         [](int, const std::string& text) {
             const FixedText<kApnCapacity> apn(text);
             return text.size() < kApnCapacity && Set3GAPN(apn.bytes.data(), apn.length) == kSuccess;
         }},
        {"WWAN DNS1", kDns1Status, kDns1Input, true, 17,
         [](int, char* b, std::int32_t n) { return Get3GDNS(0, b, n); },
         [](int, const std::string& text) {
             const FixedText<kAddressCapacity> address(text);
             return Set3GDNS(0, address.bytes.data(), address.length) == kSuccess;
         }},
        {"WWAN DNS2", kDns2Status, kDns2Input, true, 17,
         [](int, char* b, std::int32_t n) { return Get3GDNS(1, b, n); },
         [](int, const std::string& text) {
             const FixedText<kAddressCapacity> address(text);
             return Set3GDNS(1, address.bytes.data(), address.length) == kSuccess;
         }},
        {"Server IP", kServerIpStatus, kServerIpInput, true, 17,
         [](int, char* b, std::int32_t n) { return Get3GServerIP(b, n); },
         [](int, const std::string& text) {
             const FixedText<kAddressCapacity> address(text);
             return SetServerIP(address.bytes.data(), address.length) == kSuccess;
         }},
        {"Server Port", kServerPortStatus, kServerPortInput, false, 16,
         [](int, char* b, std::int32_t n) {
             std::int32_t port = 0;
             const std::int32_t status = Get3GServerPort(&port);
             if (status == kSuccess) std::snprintf(b, static_cast<std::size_t>(n), "%d", port);
             return status;
         },
         [](int, const std::string& text) {
             const std::optional<std::int32_t> port = ServerPortOf(text.substr(0, kPortTextLimit));
             return port && SetServerPort(*port) == kSuccess;
         }},
        {"Machine Name", kMachineNameStatus, kMachineNameInput, false, 16,
         [](int, char* b, std::int32_t n) { return GetMachineName(b, n); },
         [](int, const std::string& text) {
             const FixedText<kMachineNameCapacity> name(text);
             return SetMachineName(name.bytes.data(), name.length) == kSuccess;
         }},
        {"Phone Number", kPhoneNumberStatus, kPhoneNumberInput, false, 20,
         // The phone slot combo always has a selection; no slot -1 ever reaches the device.
         [](int slot, char* b, std::int32_t) { return slot < 0 ? 0 : GetPhoneNumber(slot, b, 1); },
         [](int slot, const std::string& text) {
             const FixedText<kPhoneRecordBytes> record(text);
             return slot >= 0 && SetPhoneNumber(slot, record.bytes.data(), 1) == kSuccess;
         }},
        {"IMEI", kImeiStatus, 0, false, 32,
         [](int, char* b, std::int32_t n) { return GetIMEI(b, n); },
         nullptr},
    };
    // clang-format on
    return settings;
}

std::optional<std::int32_t> ServerPortOf(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return 0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    std::int32_t port = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        port = port * 10 + (text[at] - '0');
        if (port > kHighestPort) return std::nullopt;
    }
    if (negative && port != 0) return std::nullopt;
    return port;
}

}  // namespace qhn::device_utility
