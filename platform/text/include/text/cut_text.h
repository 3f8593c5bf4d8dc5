#pragma once

#include <cstddef>
#include <string>

namespace qhn::text {

// A narrow text in the system code page (UTF-8 on Linux, the ANSI code page on Windows) cut to
// at most maxBytes bytes without splitting a character: a cut that would fall inside a
// character's bytes drops the whole character.
std::string cutText(const std::string& text, std::size_t maxBytes);

}  // namespace qhn::text
