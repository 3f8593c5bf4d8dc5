#pragma once

#include <variant>
#include <vector>

#include "tracker_choices.h"
#include "tracker_items.h"
#include "tracker_text_settings.h"

namespace qhn::device_utility {

// The SMS content: read in the coding type read just before it, written in the coding that its
// combo shows.
struct SmsContentSetting {
    TrackerItem item;
    const char* name;  // names the item when Set reports what failed
    int statusEditId;
    int inputId;
    int codingComboId;
};

// What a step reads and writes: an item held as text, an item chosen from a combo, or the SMS
// content.
using TrackerStep =
    std::variant<const TextSetting*, const ChoiceSetting*, const SmsContentSetting*>;

// The step of an item.
TrackerStep StepOf(TrackerItem item);

// The inputs whose values a step's write sends: its edit, address or combo, and for the SMS
// content also the coding combo, which picks the call.
std::vector<int> InputsOf(const TrackerStep& step);
// The item's name, which Set reports when it was not set, and its status edit.
const char* NameOf(const TrackerStep& step);
int StatusEditOf(const TrackerStep& step);

}  // namespace qhn::device_utility
