#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qhn::text {

// A text from outside (a file, the command line) made safe to echo in a one-line message:
// characters of well-formed UTF-8 stay (a Windows path's backslashes too) and every other byte
// (control characters such as escape sequences and line breaks, bytes that are not UTF-8) is
// shown as \xNN, so it can neither move the cursor nor split the line; a text longer than
// maxBytes is cut between characters and ends in "...".
std::string shownText(std::string_view text, std::size_t maxBytes = 80);

}  // namespace qhn::text
