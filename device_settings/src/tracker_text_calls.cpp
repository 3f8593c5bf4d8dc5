#include "device_settings/tracker_text_calls.h"

#include <vector>

#include "device_control/qhn5876.h"
#include "device_settings/device_text.h"
#include "device_settings/device_values.h"
#include "device_settings/value_tables.h"
#include "fixed_text.h"
#include "library_call.h"

namespace qhn::device_settings {

namespace {

// A text getter into a buffer of the length given, and a text setter of bytes and their length;
// both take the phone slot, which only the phone number's calls pass on.
using TextGet = LibraryCall<std::int32_t(int slot, char* buffer, std::int32_t length)>;
using TextSend = LibraryCall<std::int32_t(int slot, const char* text, std::int32_t length)>;

// Longest server port text that is converted; the rest of the input is ignored.
constexpr std::size_t kPortTextLimit = 15;

constexpr std::int32_t kApnReadLength = 65;
constexpr std::int32_t kAddressReadLength = 17;
constexpr std::size_t kAddressCapacity = 16;
constexpr std::size_t kPhoneRecordBytes = kLongestPhoneNumber + 1;

// How a text item takes what a person typed: a text that does not fit the setter is cut, or
// (refuseLonger) not sent at all; a record of a phone slot is never read or written without a
// slot (-1: none selected).
struct TextRules {
    bool refuseLonger;
    bool needsSlot;
};
constexpr TextRules kCutLonger{false, false};
constexpr TextRules kRefuseLonger{true, false};
constexpr TextRules kSlotRecord{false, true};

// Reads into a zeroed buffer of length bytes.
std::function<std::optional<std::string>(int slot)> TextReader(TextGet get, std::int32_t length,
                                                               TextRules rules) {
    return [get, length, rules](int slot) -> std::optional<std::string> {
        if (rules.needsSlot && slot < 0) return std::nullopt;
        std::vector<char> buffer(static_cast<std::size_t>(length), '\0');
        if (get(slot, buffer.data(), length) != kSuccess) return std::nullopt;
        return TextWithin(buffer);
    };
}

// An item read into a zeroed buffer of readLength bytes and sent in a zeroed buffer of Capacity
// bytes.
template <std::size_t Capacity>
TextCalls FixedTextCalls(TextGet get, std::int32_t readLength, TextSend send,
                         TextRules rules = kCutLonger) {
    return {get.name, send.name, TextReader(get, readLength, rules),
            [send, rules](int slot, const std::string& text) {
                if (rules.needsSlot && slot < 0) return false;
                if (rules.refuseLonger && text.size() >= Capacity) return false;
                const FixedText<Capacity> fixed(text);
                return send(slot, fixed.bytes.data(), fixed.length) == kSuccess;
            }};
}

// A DNS server (index 0 or 1) as dotted IPv4 text.
template <std::int32_t Index>
const TextCalls& DnsCalls() {
    static const TextCalls calls = FixedTextCalls<kAddressCapacity>(
        QHN_LIBRARY_CALL(TextGet, Get3GDNS, (int, char* b, std::int32_t n), Index, b, n),
        kAddressReadLength,
        QHN_LIBRARY_CALL(TextSend, Set3GDNS, (int, const char* t, std::int32_t n), Index, t, n));
    return calls;
}

}  // namespace

// An APN the device holds may be one longer than the setter takes: it is refused, not cut.
const TextCalls& ApnCalls() {
    static const TextCalls calls = FixedTextCalls<kLongestApn + 1>(
        QHN_LIBRARY_CALL(TextGet, Get3GAPN, (int, char* b, std::int32_t n), b, n), kApnReadLength,
        QHN_LIBRARY_CALL(TextSend, Set3GAPN, (int, const char* t, std::int32_t n), t, n),
        kRefuseLonger);
    return calls;
}

const TextCalls& Dns1Calls() { return DnsCalls<0>(); }
const TextCalls& Dns2Calls() { return DnsCalls<1>(); }

const TextCalls& ServerIpCalls() {
    static const TextCalls calls = FixedTextCalls<kAddressCapacity>(
        QHN_LIBRARY_CALL(TextGet, Get3GServerIP, (int, char* b, std::int32_t n), b, n),
        kAddressReadLength,
        QHN_LIBRARY_CALL(TextSend, SetServerIP, (int, const char* t, std::int32_t n), t, n));
    return calls;
}

const TextCalls& ServerPortCalls() {
    static const ValueGet get =
        QHN_LIBRARY_CALL(ValueGet, Get3GServerPort, (std::int32_t * port), port);
    static const ValueSet set =
        QHN_LIBRARY_CALL(ValueSet, SetServerPort, (std::int32_t port), port);
    static const TextCalls calls{get.name, set.name,
                                 [](int) -> std::optional<std::string> {
                                     std::int32_t port = 0;
                                     if (get(&port) != kSuccess) return std::nullopt;
                                     return DecimalText(port);
                                 },
                                 [](int, const std::string& text) {
                                     const std::optional<std::int32_t> port =
                                         ServerPortOf(text.substr(0, kPortTextLimit));
                                     return port && set(*port) == kSuccess;
                                 }};
    return calls;
}

const TextCalls& MachineNameCalls() {
    static const TextCalls calls = FixedTextCalls<kLongestMachineName + 1>(
        QHN_LIBRARY_CALL(TextGet, GetMachineName, (int, char* b, std::int32_t n), b, n),
        static_cast<std::int32_t>(kLongestMachineName + 1),
        QHN_LIBRARY_CALL(TextSend, SetMachineName, (int, const char* t, std::int32_t n), t, n));
    return calls;
}

// One record of the slot, read whole into its 20 bytes.
const TextCalls& PhoneNumberCalls() {
    static const TextCalls calls = FixedTextCalls<kPhoneRecordBytes>(
        QHN_LIBRARY_CALL(TextGet, GetPhoneNumber, (int slot, char* b, std::int32_t), slot, b, 1),
        static_cast<std::int32_t>(kPhoneRecordBytes),
        QHN_LIBRARY_CALL(TextSend, SetPhoneNumber, (int slot, const char* t, std::int32_t), slot, t,
                         1),
        kSlotRecord);
    return calls;
}

const TextCalls& ImeiCalls() {
    static const TextGet get =
        QHN_LIBRARY_CALL(TextGet, GetIMEI, (int, char* b, std::int32_t n), b, n);
    static const TextCalls calls{
        get.name, nullptr, TextReader(get, static_cast<std::int32_t>(kLongestImei + 1), kCutLonger),
        nullptr};
    return calls;
}

// Reads a leading number: white space is skipped, one sign is allowed, and the first other
// character ends it. So " +80x" gives 80, and a text without digits gives 0 rather than nothing.
std::optional<std::int32_t> ServerPortOf(const std::string& text) {
    std::size_t at = text.find_first_not_of(" \t\n\v\f\r");
    if (at == std::string::npos) return 0;
    const bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+') ++at;
    std::int32_t port = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        port = port * 10 + (text[at] - '0');
        // Tested after each digit, so the number is still small when it is multiplied again and a
        // long row of digits cannot overflow it.
        if (port > kServerPort.highest) return std::nullopt;
    }
    // "-0" is accepted as 0, while "-5" gives nothing.
    if (negative && port != 0) return std::nullopt;
    return port;
}

}  // namespace qhn::device_settings
