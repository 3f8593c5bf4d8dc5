#include "device_settings/tracker_text_calls.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "device_control/qhn5876.h"
#include "device_settings/device_values.h"
#include "device_settings/value_tables.h"
#include "text/cut_text.h"

namespace qhn::device_settings {

namespace {

// Longest server port text that is converted; the rest of the input is ignored.
constexpr std::size_t kPortTextLimit = 15;

// A text in a zeroed buffer of Capacity bytes, cut to Capacity - 1 between characters, and its
// length up to the first NUL.
template <std::size_t Capacity>
struct FixedText {
    explicit FixedText(const std::string& text) {
        text::cutText(text, Capacity - 1).copy(bytes.data(), Capacity - 1);
        length = static_cast<std::int32_t>(strnlen(bytes.data(), Capacity));
    }
    std::array<char, Capacity> bytes{};
    std::int32_t length = 0;
};

constexpr std::size_t kApnCapacity = kLongestApn + 1;
constexpr std::size_t kAddressCapacity = 16;
constexpr std::size_t kMachineNameCapacity = kLongestMachineName + 1;
constexpr std::size_t kPhoneRecordBytes = kLongestPhoneNumber + 1;

// A DNS server (index 0 or 1) as dotted IPv4 text.
template <std::int32_t Index>
const TextCalls& DnsCalls() {
    static const TextCalls calls{
        17, [](int, char* b, std::int32_t n) { return Get3GDNS(Index, b, n); },
        [](int, const std::string& text) {
            const FixedText<kAddressCapacity> address(text);
            return Set3GDNS(Index, address.bytes.data(), address.length) == kSuccess;
        }};
    return calls;
}

}  // namespace

// An APN the device holds may be one longer than the setter takes: it is refused, not cut.
const TextCalls& ApnCalls() {
    static const TextCalls calls{65, [](int, char* b, std::int32_t n) { return Get3GAPN(b, n); },
                                 [](int, const std::string& text) {
                                     const FixedText<kApnCapacity> apn(text);
                                     return text.size() < kApnCapacity &&
                                            Set3GAPN(apn.bytes.data(), apn.length) == kSuccess;
                                 }};
    return calls;
}

const TextCalls& Dns1Calls() { return DnsCalls<0>(); }
const TextCalls& Dns2Calls() { return DnsCalls<1>(); }

const TextCalls& ServerIpCalls() {
    static const TextCalls calls{
        17, [](int, char* b, std::int32_t n) { return Get3GServerIP(b, n); },
        [](int, const std::string& text) {
            const FixedText<kAddressCapacity> address(text);
            return SetServerIP(address.bytes.data(), address.length) == kSuccess;
        }};
    return calls;
}

const TextCalls& ServerPortCalls() {
    static const TextCalls calls{16,
                                 [](int, char* b, std::int32_t n) {
                                     std::int32_t port = 0;
                                     const std::int32_t status = Get3GServerPort(&port);
                                     if (status == kSuccess)
                                         std::snprintf(b, static_cast<std::size_t>(n), "%d", port);
                                     return status;
                                 },
                                 [](int, const std::string& text) {
                                     const std::optional<std::int32_t> port =
                                         ServerPortOf(text.substr(0, kPortTextLimit));
                                     return port && SetServerPort(*port) == kSuccess;
                                 }};
    return calls;
}

const TextCalls& MachineNameCalls() {
    static const TextCalls calls{
        16, [](int, char* b, std::int32_t n) { return GetMachineName(b, n); },
        [](int, const std::string& text) {
            const FixedText<kMachineNameCapacity> name(text);
            return SetMachineName(name.bytes.data(), name.length) == kSuccess;
        }};
    return calls;
}

// No slot -1 ever reaches the device.
const TextCalls& PhoneNumberCalls() {
    static const TextCalls calls{
        20,
        [](int slot, char* b, std::int32_t) { return slot < 0 ? 0 : GetPhoneNumber(slot, b, 1); },
        [](int slot, const std::string& text) {
            const FixedText<kPhoneRecordBytes> record(text);
            return slot >= 0 && SetPhoneNumber(slot, record.bytes.data(), 1) == kSuccess;
        }};
    return calls;
}

const TextCalls& ImeiCalls() {
    static const TextCalls calls{32, [](int, char* b, std::int32_t n) { return GetIMEI(b, n); },
                                 nullptr};
    return calls;
}

std::optional<std::int32_t> ServerPortOf(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return 0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    std::int32_t port = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        port = port * 10 + (text[at] - '0');
        if (port > kServerPort.highest) return std::nullopt;
    }
    if (negative && port != 0) return std::nullopt;
    return port;
}

}  // namespace qhn::device_settings
