#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "device_settings/tracker_choice_calls.h"
#include "tracker_items.h"

namespace qhn::device_utility {

using device_settings::Choice;

// A Tracker setting chosen from a combo box: read into its status edit, written from the combo's
// selection through its value table (which names the device calls too).
struct ChoiceSetting {
    TrackerItem item;
    const char* name;  // names the item when Set reports what failed
    int comboId;
    int statusEditId;
    const device_settings::ChoiceCalls& calls;
    int initialSelection;
    // Sent when the combo has no selection; nothing is sent when empty.
    std::optional<std::int32_t> valueWithoutSelection;
    // Status text of a value outside the table.
    std::string (*otherText)(std::int32_t value);
    // The items and the status texts are wide text, whatever the system code page ("30°").
    bool wide = false;
};

// The items chosen from a combo box, in step order.
const std::vector<ChoiceSetting>& TrackerChoiceSettings();

// Status text of a value read from the device.
std::string ChoiceStatusText(const ChoiceSetting& setting, std::int32_t value);
// Index of the item that stands for value, or nothing when no item does.
std::optional<int> ChoiceIndexOf(const ChoiceSetting& setting, std::int32_t value);
// Value sent for a combo selection (-1: none), or nothing when none may be sent.
std::optional<std::int32_t> ChoiceValueOf(const ChoiceSetting& setting, int selection);

}  // namespace qhn::device_utility
