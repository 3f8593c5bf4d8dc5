#pragma once

#include <vector>

#include "device_settings/tracker_text_calls.h"
#include "tracker_items.h"

namespace qhn::device_utility {

// A Tracker item the device holds as text (the server port is shown as one): read into its
// status edit and, where it has one, its input; written from that input.
struct TextSetting {
    TrackerItem item;
    const char* name;  // names the item when Set reports what failed
    int statusEditId;
    int inputId;     // 0 for an item that is only read
    bool ipAddress;  // the input is an IP address control
    // Reads the text and sends the input's; the slot is the phone slot combo's selection.
    const device_settings::TextCalls& calls;
};

// The items held as text, the phone number and the IMEI among them.
const std::vector<TextSetting>& TrackerTextSettings();

}  // namespace qhn::device_utility
