// Tracker, WWAN server settings and SMS.

#include <algorithm>
#include <string>

#include "device_calls.h"
#include "device_control/qhn5876.h"
#include "device_fields.h"
#include "text_rules.h"
#include "tracker_texts.h"

namespace sim = qhn::device_sim;
using sim::getIntegers;
using sim::setIntegers;

namespace {

// Upper bound on how much of a caller's text is read for the argument record.
// SetSMSContent_Unicode also uses it to bound the text it converts and stores, so a change here
// alters more than the record.
constexpr int32_t kLoggedTextLimit = 256;

sim::CallArguments textArguments(const char* text, int32_t length) {
    sim::CallArguments arguments;
    // The clamp comes before the cast, because a negative length would become a huge size_t. A
    // length of -1 gives a limit of 0 and 1000 gives 256, while number(length) still records the
    // value the caller passed.
    arguments.text(text, static_cast<size_t>(std::clamp(length, 0, kLoggedTextLimit)))
        .number(length);
    return arguments;
}

// Takes a const void pointer so that char and char16_t buffers can share it; the contents are not
// read, only whether there is a buffer.
sim::CallArguments bufferArguments(const void* buffer, int32_t capacity) {
    sim::CallArguments arguments;
    arguments.out(buffer != nullptr).number(capacity);
    return arguments;
}

// Common path of the getters that fill char buffers: the copy runs inside Simulator::call, which
// hands it the device state and takes its bool as the outcome. The lambda captures by reference,
// so it has to run before this function returns.
int32_t getTrackerText(const char* function, const sim::CallArguments& arguments,
                       const std::string& key, char* buffer, int32_t capacity) {
    return sim::Simulator::instance().call(
        function, arguments, sim::Needs::Connection, [&](sim::DeviceState& state) {
            return sim::copyTrackerText(state, key, buffer, capacity);
        });
}

int32_t getPlainText(const char* function, const char* key, char* buffer, int32_t capacity) {
    return getTrackerText(function, bufferArguments(buffer, capacity), key, buffer, capacity);
}

// Only the recorded text is limited: setText gets the caller's own text and length.
int32_t setPlainText(const char* function, const char* key, const char* text, int32_t length) {
    return sim::setText(function, textArguments(text, length), key, text, length);
}

// The index selects the server; an index out of range names no state and fails.
std::string dnsKey(int32_t index) { return sim::indexedKey("3GDNS", index); }

// Counts units up to the terminator or the limit. The limit is tested first, so text[limit] is not
// read and a text without a terminator needs only limit readable units. A two-unit text with limit
// 256 gives 2, and limit 0 gives 0 without reading.
size_t unitsWithin(const char16_t* text, size_t limit) {
    size_t length = 0;
    while (length < limit && text[length] != u'\0') ++length;
    return length;
}

}  // namespace

int32_t Get3GAPN(char* buffer, int32_t capacity) {
    return getPlainText("Get3GAPN", "3GAPN", buffer, capacity);
}

int32_t Set3GAPN(const char* text, int32_t length) {
    return setPlainText("Set3GAPN", "3GAPN", text, length);
}

int32_t Get3GDNS(int32_t index, char* buffer, int32_t capacity) {
    sim::CallArguments arguments;
    // Builds its own arguments instead of using bufferArguments, so that the index is recorded
    // ahead of the buffer.
    arguments.number(index).out(buffer != nullptr).number(capacity);
    return getTrackerText("Get3GDNS", arguments, dnsKey(index), buffer, capacity);
}

int32_t Set3GDNS(int32_t index, const char* text, int32_t length) {
    sim::CallArguments arguments;
    arguments.number(index)
        .text(text, static_cast<size_t>(std::clamp(length, 0, kLoggedTextLimit)))
        .number(length);
    // dnsKey builds the key just as in Get3GDNS, so a text set for an index is read back under
    // that index.
    return sim::setText("Set3GDNS", arguments, dnsKey(index), text, length);
}

int32_t Get3GServerIP(char* buffer, int32_t capacity) {
    return getPlainText("Get3GServerIP", "3GServerIP", buffer, capacity);
}

int32_t SetServerIP(const char* text, int32_t length) {
    // The stored key keeps the 3G prefix that the function name lacks, because Get3GServerIP reads
    // that key.
    return setPlainText("SetServerIP", "3GServerIP", text, length);
}

int32_t Get3GServerPort(int32_t* port) {
    return getIntegers("Get3GServerPort", "3GServerPort", {port});
}

int32_t SetServerPort(int32_t port) {
    // As with SetServerIP, the key must stay 3GServerPort for Get3GServerPort to see the value.
    return setIntegers("SetServerPort", {{"3GServerPort", port}});
}

int32_t GetMachineName(char* buffer, int32_t capacity) {
    return getPlainText("GetMachineName", "MachineName", buffer, capacity);
}

int32_t SetMachineName(const char* text, int32_t length) {
    return setPlainText("SetMachineName", "MachineName", text, length);
}

int32_t GetPhoneNumber(int32_t firstSlot, char* records, int32_t count) {
    return sim::getRecords("GetPhoneNumber", sim::kPhoneTable, firstSlot, records, count);
}

int32_t SetPhoneNumber(int32_t firstSlot, const char* records, int32_t count) {
    return sim::setRecords("SetPhoneNumber", sim::kPhoneTable, firstSlot, records, count);
}

int32_t GetIMEI(char* buffer, int32_t capacity) {
    return getPlainText("GetIMEI", "IMEI", buffer, capacity);
}

int32_t GetTrackerStatus(int32_t* state) {
    return getIntegers("GetTrackerStatus", "TrackerStatus", {state});
}

int32_t SetTrackerControl(int32_t state) {
    return setIntegers("SetTrackerControl", {{"TrackerStatus", state}});
}

int32_t GetTrackerMode(int32_t* mode) {
    return getIntegers("GetTrackerMode", "TrackerMode", {mode});
}

int32_t SetTrackerMode(int32_t mode) {
    return setIntegers("SetTrackerMode", {{"TrackerMode", mode}});
}

int32_t GetTrackerDelayTime(int32_t* seconds) {
    return getIntegers("GetTrackerDelayTime", "TrackerDelayTime", {seconds});
}

int32_t SetTrackerDelayTime(int32_t seconds) {
    return setIntegers("SetTrackerDelayTime", {{"TrackerDelayTime", seconds}});
}

int32_t GetTrackerResponseTime(int32_t* seconds) {
    return getIntegers("GetTrackerResponseTime", "TrackerResponseTime", {seconds});
}

int32_t SetTrackerResponseTime(int32_t seconds) {
    return setIntegers("SetTrackerResponseTime", {{"TrackerResponseTime", seconds}});
}

int32_t GetTrackerThreshtap(int32_t* threshold) {
    return getIntegers("GetTrackerThreshtap", "TrackerThreshtap", {threshold});
}

int32_t SetTrackerThreshtap(int32_t threshold) {
    return setIntegers("SetTrackerThreshtap", {{"TrackerThreshtap", threshold}});
}

int32_t GetTrackerAngle(int32_t* angle) {
    return getIntegers("GetTrackerAngle", "TrackerAngle", {angle});
}

int32_t SetTrackerAngle(int32_t angle) {
    return setIntegers("SetTrackerAngle", {{"TrackerAngle", angle}});
}

int32_t GetSMSStatus(int32_t* state) { return getIntegers("GetSMSStatus", "SMSStatus", {state}); }

int32_t SetSMSControl(int32_t state) {
    return setIntegers("SetSMSControl", {{"SMSStatus", state}});
}

int32_t GetSMSCodingType(int32_t* coding) {
    return getIntegers("GetSMSCodingType", "SMSCodingType", {coding});
}

int32_t SetSMSCodingType(int32_t coding) {
    return setIntegers("SetSMSCodingType", {{"SMSCodingType", coding}});
}

int32_t GetSMSContent_ASCII(char* buffer, int32_t capacity) {
    return getPlainText("GetSMSContent_ASCII", "SMSContent_ASCII", buffer, capacity);
}

int32_t SetSMSContent_ASCII(const char* text, int32_t length) {
    // Kept under its own key, apart from SMSContent_Unicode, which SetSMSContent_Unicode writes.
    return setPlainText("SetSMSContent_ASCII", "SMSContent_ASCII", text, length);
}

// The UTF-16 message is kept as UTF-8.
int32_t GetSMSContent_Unicode(char16_t* buffer, int32_t capacity) {
    return sim::Simulator::instance().call(
        "GetSMSContent_Unicode", bufferArguments(buffer, capacity), sim::Needs::Connection,
        [&](sim::DeviceState& state) {
            return sim::copyTrackerText16(state, "SMSContent_Unicode", buffer, capacity);
        });
}

int32_t SetSMSContent_Unicode(const char16_t* text, int32_t length) {
    // One limit serves both the record and the conversion below, so at most 256 UTF-16 units are
    // taken from the text.
    const size_t limit = static_cast<size_t>(std::clamp(length, 0, kLoggedTextLimit));
    sim::CallArguments arguments;
    arguments.text16(text, limit).number(length);
    return sim::Simulator::instance().call(
        "SetSMSContent_Unicode", arguments, sim::Needs::Connection, [&](sim::DeviceState& state) {
            // Must come before the string is built, which would read through a null pointer. A
            // negative length fails here even though limit was already clamped to 0; a length of 0
            // goes on as an empty message.
            if (text == nullptr || length < 0) return false;
            const auto utf8 = sim::utf16ToUtf8(std::u16string(text, unitsWithin(text, limit)));
            // When the conversion yields no value, the call fails before the stored message is
            // touched; otherwise applyTexts decides the result.
            return utf8 && state.applyTexts({{"SMSContent_Unicode", *utf8}});
        });
}
