/*
 * Turns each exported device call into one pass through Simulator::call: the arguments are
 * gathered first, then a lambda works on the DeviceState and returns false to report failure.
 * Getters read state by key and copy it out to the caller's memory. Setters build a list of key
 * and value pairs and hand it to applyIntegers or applyTexts, which check the whole list before
 * storing anything. Record calls map a run of slots in a RecordTable to keys such as "RFIDKey.3",
 * one text per slot.
 */
#include "device_calls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "device_fields.h"
#include "tracker_texts.h"

namespace qhn::device_sim {
namespace {

// The most of a caller's text that is ever read: one byte past the longest text field shows
// that a text is too long.
constexpr int32_t kLongestText = 128;

// Turns a caller's signed length into a bound for strnlen: 20 stays 20, 500 becomes 129, and a
// negative length gives 0 instead of a huge size_t.
size_t textLimit(int32_t length) {
    return length < 0 ? 0 : static_cast<size_t>(std::min(length, kLongestText + 1));
}

// Comparing count with the slots left avoids first + count, which could overflow. With 10 slots
// and first 8, a count of 2 fits and 3 does not; a count of 0 is refused.
bool slotsValid(const RecordTable& table, int32_t first, int32_t count) {
    return first >= 0 && first < table.slots && count >= 1 && count <= table.slots - first;
}

// Two uppercase digits per byte, so an 8-byte record becomes the 16 digits that TextRule::Hex16
// asks for. bytesFromHex reverses it.
std::string hexRecord(const uint8_t* bytes, int32_t size) {
    std::string text;
    for (int32_t i = 0; i < size; ++i) {
        // Two digits and the NUL that snprintf writes.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// Raw texts from the control API may be short or hold other characters: those count as 0.
void bytesFromHex(const std::string& text, uint8_t* out, int32_t size) {
    // Each byte takes two characters, and both are checked against the text's end on their own:
    // "1F" gives 31, while a lone "A" gives 0xA0 and zeros after it.
    for (size_t i = 0; i < static_cast<size_t>(size); ++i) {
        const char high = 2 * i < text.size() ? text[2 * i] : '0';
        const char low = 2 * i + 1 < text.size() ? text[2 * i + 1] : '0';
        out[i] = static_cast<uint8_t>(hexDigit(high) * 16 + hexDigit(low));
    }
}

}  // namespace

// The key and slot count must match the fields built in device_fields.cpp, or slots in range would
// have no state behind them.
const RecordTable kIButtonTable{"iButtonKey", kIButtonSlots, kIButtonRecordBytes, true};
const RecordTable kRfidTable{"RFIDKey", kRfidSlots, kRfidRecordBytes, false};
const RecordTable kPhoneTable{"PhoneNumber", kPhoneSlots, kPhoneRecordBytes, false};

// The number of outs picks the key form: one out reads the plain key, two or more read key.0,
// key.1 and so on in list order.
int32_t getIntegers(const char* function, const char* key, std::initializer_list<int32_t*> outs,
                    Needs needs) {
    CallArguments arguments;
    for (int32_t* out : outs) arguments.out(out != nullptr);
    return Simulator::instance().call(function, arguments, needs, [&](DeviceState& state) {
        // Values are collected before any is handed out, so a null pointer or unknown key in the
        // last place leaves the earlier outs untouched.
        std::vector<int32_t> values;
        int32_t index = 0;
        for (int32_t* out : outs) {
            const auto value =
                state.integer(outs.size() == 1 ? std::string(key) : indexedKey(key, index++));
            if (out == nullptr || !value) return false;
            values.push_back(*value);
        }
        // Every pointer was checked above and values has one entry per out, so both sequences
        // advance together.
        int32_t* const* out = outs.begin();
        for (int32_t value : values) **out++ = value;
        return true;
    });
}

// Values go into the arguments in the order the export lists them, and applyIntegers later refuses
// the whole list if one is out of range.
int32_t setIntegers(const char* function,
                    std::initializer_list<std::pair<const char*, int32_t>> values) {
    CallArguments arguments;
    std::vector<std::pair<std::string, int32_t>> writes;
    for (const auto& [key, value] : values) {
        arguments.number(value);
        writes.emplace_back(key, value);
    }
    return Simulator::instance().call(
        function, arguments, Needs::Connection,
        [&](DeviceState& state) { return state.applyIntegers(writes); });
}

int32_t getText(const char* function, const CallArguments& arguments, const std::string& key,
                char* buffer, int32_t capacity, Needs needs) {
    return Simulator::instance().call(function, arguments, needs, [&](DeviceState& state) {
        const auto text = state.text(key);
        // A capacity of 0 must stop here: the subtraction below would wrap to a huge size and the
        // copy would overrun the buffer.
        if (!text || buffer == nullptr || capacity <= 0) return false;
        // One byte is kept for the NUL. A 17-character text read with capacity 8 gives 7
        // characters and the NUL at index 7.
        const size_t copied = std::min(text->size(), static_cast<size_t>(capacity) - 1);
        std::memcpy(buffer, text->data(), copied);
        buffer[copied] = '\0';
        return true;
    });
}

int32_t setText(const char* function, const CallArguments& arguments, const std::string& key,
                const char* text, int32_t length) {
    return Simulator::instance().call(
        function, arguments, Needs::Connection, [&](DeviceState& state) {
            if (text == nullptr || length < 0) return false;
            // strnlen stops at the first NUL or at the limit, so the caller's text needs no
            // terminator as long as length bytes are readable. A length of 0 stores an empty text
            // if the field's rule accepts one.
            const std::string value(text, strnlen(text, textLimit(length)));
            return state.applyTexts({{key, value}});
        });
}

// The buffer must hold count * recordBytes bytes; only the slot range can be checked here, not the
// buffer's size.
int32_t getRecords(const char* function, const RecordTable& table, int32_t first, void* buffer,
                   int32_t count) {
    CallArguments arguments;
    arguments.number(first).out(buffer != nullptr).number(count);
    return Simulator::instance().call(
        function, arguments, Needs::Connection, [&](DeviceState& state) {
            if (buffer == nullptr || !slotsValid(table, first, count)) return false;
            auto* out = static_cast<uint8_t*>(buffer);
            for (int32_t slot = first; slot < first + count; ++slot) {
                // A slot without a state entry reads as empty text, and so as a record of zeros.
                const std::string text = state.text(indexedKey(table.key, slot)).value_or("");
                // Zeroing first supplies the NUL padding after a short text.
                std::memset(out, 0, static_cast<size_t>(table.recordBytes));
                if (table.binary) {
                    bytesFromHex(text, out, table.recordBytes);
                } else {
                    // A fixed-width field fills the whole record, leaving no NUL.
                    const int32_t room = table.recordBytes - (fixedWidthTexts(state) ? 0 : 1);
                    // A raw text may be longer than its field allows, so it is cut to the room: 12
                    // characters of a 13-byte record, or 13 when texts are fixed-width.
                    std::memcpy(out, text.data(), std::min(text.size(), static_cast<size_t>(room)));
                }
                out += table.recordBytes;
            }
            return true;
        });
}

int32_t setRecords(const char* function, const RecordTable& table, int32_t first,
                   const void* records, int32_t count) {
    const auto* bytes = static_cast<const uint8_t*>(records);
    // Decided before the arguments are built, because recording the contents already reads count
    // records from the caller's memory.
    const bool valid = records != nullptr && slotsValid(table, first, count);
    const auto stride = static_cast<size_t>(table.recordBytes);
    CallArguments arguments;
    arguments.number(first);
    // For a bad range or null pointer only the pointer's presence is recorded, and the records are
    // not read.
    if (!valid) {
        arguments.out(records != nullptr);
    } else if (table.binary) {
        arguments.bytes(bytes, stride * static_cast<size_t>(count));
    } else {
        arguments.textRecords(static_cast<const char*>(records), stride,
                              static_cast<size_t>(count));
    }
    arguments.number(count);
    return Simulator::instance().call(
        function, arguments, Needs::Connection, [&](DeviceState& state) {
            // The refusal waits until here so that a bad call still goes through Simulator::call
            // with its arguments.
            if (!valid) return false;
            std::vector<std::pair<std::string, std::string>> texts;
            for (int32_t i = 0; i < count; ++i) {
                const uint8_t* record = bytes + stride * static_cast<size_t>(i);
                std::string text;
                if (table.binary) {
                    text = hexRecord(record, table.recordBytes);
                } else {
                    const auto* chars = reinterpret_cast<const char*>(record);
                    // Bounded by the record size, so a record without a NUL does not run on into
                    // the next one.
                    text.assign(chars, strnlen(chars, stride));
                    if (text.size() == stride) return false;  // no NUL within the record
                }
                texts.emplace_back(indexedKey(table.key, first + i), std::move(text));
            }
            // One list for all slots: if the third text breaks its rule, the first two are not
            // stored either.
            return state.applyTexts(texts);
        });
}

}  // namespace qhn::device_sim
