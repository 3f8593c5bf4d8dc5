#pragma once

#include <cstdint>
#include <string>

#include "device_state.h"

namespace qhn::device_sim {

// State key of a firmware trait: 1 when the tracker's text getters and the record getters (card
// numbers, phone numbers) copy like fixed-width fields, so that a text as long as the caller's
// buffer or record, or longer, fills it with no NUL.
constexpr const char* kFixedWidthTextsKey = "FixedWidthTexts";

// Whether the device has that trait now.
bool fixedWidthTexts(const DeviceState& state);

// Copies the text state `key` into a caller's buffer of capacity bytes: cut to capacity - 1 and
// NUL-terminated, or as a fixed-width field when the device has that trait. False when there is
// no such text or no room.
bool copyTrackerText(const DeviceState& state, const std::string& key, char* buffer,
                     int32_t capacity);

// The same for the UTF-16 SMS content (kept as UTF-8), with capacity in code units. A cut never
// splits a surrogate pair.
bool copyTrackerText16(const DeviceState& state, const std::string& key, char16_t* buffer,
                       int32_t capacity);

}  // namespace qhn::device_sim
