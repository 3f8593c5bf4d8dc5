#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qhn::device_settings {

// Texts of the device's events, as the device utility's Event and Battery pages show them.

constexpr const char* kSleepKeyText = "Sleep Key";
// One text per system alarm bit set (bits 0 to 3), in bit order; bits 4 to 7 have no text.
std::vector<std::string> SystemAlarmTexts(std::uint8_t alarms);
// The bits of an alarm that have no text.
std::uint8_t UnknownSystemAlarmBits(std::uint8_t alarms);
// The battery alarm's text by its code; null for a code without one.
const char* BatteryAlarmText(std::uint8_t code);

}  // namespace qhn::device_settings
