#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device_settings/tracker_text_calls.h"

namespace qhn::device_utility {

// A Tracker item the device holds as text (the server port is shown as one): read into its
// status edit and, where it has one, its input; written from that input.
struct TextSetting {
    const char* name;  // names the item when Set reports what failed
    int statusEditId;
    int inputId;     // 0 for an item that is only read
    bool ipAddress;  // the input is an IP address control
    // Reads into a zeroed buffer and sends the input's text; the slot is the phone slot combo's
    // selection.
    const device_settings::TextCalls& calls;
};

// The items of read and write steps 0 to 6, in step order, then the IMEI (read step 16).
const std::vector<TextSetting>& TrackerTextSettings();
constexpr std::size_t kPhoneNumberSetting = 6;
constexpr std::size_t kImeiSetting = 7;

}  // namespace qhn::device_utility
