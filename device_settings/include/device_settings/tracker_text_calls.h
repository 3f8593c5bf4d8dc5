#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qhn::device_settings {

// A Tracker item the device holds as text (the server port as a number, read and typed as
// text), with the names of its library getter and setter. slot is the phone slot (0 to 9),
// unused by the other items.
struct TextCalls {
    const char* getterName;
    const char* setterName;  // null for an item that is only read
    // The text the device holds, read within the getter's buffer; nothing when the call fails.
    std::function<std::optional<std::string>(int slot)> read;
    // Sends a text as a person typed it, cut to what the library takes; false when the text does
    // not fit the setter or the device refuses it. Empty for an item that is only read.
    std::function<bool(int slot, const std::string& text)> write;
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
constexpr std::size_t kLongestImei = 31;

// The server port typed as text: leading blanks and a sign allowed, read up to the first other
// character, no digits is 0. Nothing when the number is outside 0 to 65535.
std::optional<std::int32_t> ServerPortOf(const std::string& text);

}  // namespace qhn::device_settings
