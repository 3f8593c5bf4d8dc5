#pragma once

#include <string>

namespace qhn::device_utility {

// Control id of the main window's one-line outcome text.
constexpr int kStatusLineId = 1002;

// Replaces the text of the main window's status line; does nothing when there is no main window.
void WriteStatusLine(const std::string& text);

}  // namespace qhn::device_utility
