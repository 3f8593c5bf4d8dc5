#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qhn::device_utility {

// A Tracker item the device holds as text (the server port is shown as one): read into its
// status edit and, where it has one, its input; written from that input.
struct TextSetting {
    const char* name;  // names the item when Set reports what failed
    int statusEditId;
    int inputId;              // 0 for an item that is only read
    bool ipAddress;           // the input is an IP address control
    std::int32_t readLength;  // length of the buffer passed to the getter
    // Reads into a zeroed buffer of readLength bytes; slot is the phone slot combo's selection.
    std::int32_t (*get)(int slot, char* buffer, std::int32_t length);
    // Sends the input's text; false when it does not fit the setter or the device refuses it.
    bool (*set)(int slot, const std::string& text);
};

// The items of read and write steps 0 to 6, in step order, then the IMEI (read step 16).
const std::vector<TextSetting>& TrackerTextSettings();
constexpr std::size_t kPhoneNumberSetting = 6;
constexpr std::size_t kImeiSetting = 7;

// The server port typed as text: leading blanks and a sign allowed, read up to the first other
// character, no digits is 0. Nothing when the number is outside 0 to 65535.
std::optional<std::int32_t> ServerPortOf(const std::string& text);

}  // namespace qhn::device_utility
