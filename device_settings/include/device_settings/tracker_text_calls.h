#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qhn::device_settings {

// A Tracker item the device holds as text (the server port is read as one): its library getter
// into a zeroed buffer of readLength bytes, and its setter, which takes the text as a person
// typed it and cuts it to what the library takes. slot is the phone slot (0 to 9), unused by
// the other items.
struct TextCalls {
    std::int32_t readLength;
    std::int32_t (*get)(int slot, char* buffer, std::int32_t length);
    // False when the text does not fit the setter or the device refuses it.
    bool (*set)(int slot, const std::string& text);
};

const TextCalls& ApnCalls();
const TextCalls& Dns1Calls();
const TextCalls& Dns2Calls();
const TextCalls& ServerIpCalls();
const TextCalls& ServerPortCalls();
const TextCalls& MachineNameCalls();
const TextCalls& PhoneNumberCalls();
const TextCalls& ImeiCalls();

constexpr int kPhoneSlots = 10;
// Longest APN the setter takes; one that the device holds may be one byte longer.
constexpr std::size_t kLongestApn = 63;
constexpr std::size_t kLongestMachineName = 15;
constexpr std::size_t kLongestPhoneNumber = 19;

// The server port typed as text: leading blanks and a sign allowed, read up to the first other
// character, no digits is 0. Nothing when the number is outside 0 to 65535.
std::optional<std::int32_t> ServerPortOf(const std::string& text);

}  // namespace qhn::device_settings
