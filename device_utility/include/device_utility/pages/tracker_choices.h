#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qhn::device_utility {

// One item of a Tracker value combo: its text, the device value it stands for, and the text the
// status edit shows for that value.
struct Choice {
    const char* item;
    std::int32_t value;
    const char16_t* status;
};

// A Tracker setting chosen from a combo box: read into its status edit, written from the combo's
// selection through its value table.
struct ChoiceSetting {
    const char* name;  // names the item when Set reports what failed
    int comboId;
    int statusEditId;
    std::int32_t (*get)(std::int32_t* value);
    std::int32_t (*set)(std::int32_t value);
    std::vector<Choice> choices;
    int initialSelection;
    // Sent when the combo has no selection; nothing is sent when empty.
    std::optional<std::int32_t> valueWithoutSelection;
    // Status text of a value outside the table.
    std::u16string (*otherText)(std::int32_t value);
};

// The settings of read and write steps 7 to 14, in step order.
const std::vector<ChoiceSetting>& TrackerChoiceSettings();

// Status text of a value read from the device.
std::u16string ChoiceStatusText(const ChoiceSetting& setting, std::int32_t value);
// Index of the item that stands for value, or nothing when no item does.
std::optional<int> ChoiceIndexOf(const ChoiceSetting& setting, std::int32_t value);
// Value sent for a combo selection (-1: none), or nothing when none may be sent.
std::optional<std::int32_t> ChoiceValueOf(const ChoiceSetting& setting, int selection);

// Position of the SMS coding type among the choice settings; its value picks the SMS content
// call (kSmsCoding8Bit or kSmsCodingUtf16).
constexpr std::size_t kSmsCodingSetting = 7;
constexpr std::int32_t kSmsCoding8Bit = 0;
constexpr std::int32_t kSmsCodingUtf16 = 1;

}  // namespace qhn::device_utility
