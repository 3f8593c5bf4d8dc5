#pragma once

#include <string>

namespace qhn::cli {

// Text from a file made safe to show on a terminal: printable ASCII stays, a backslash becomes
// \\ and every other byte (control characters such as escape sequences, bytes above 0x7E) is
// shown as \xNN, so an image cannot move the cursor, clear the screen or hide characters.
std::string printableText(const std::string& text);

}  // namespace qhn::cli
