#pragma once

#include <cstddef>
#include <string>

namespace qhn::text {

// A narrow text (the system code page: UTF-8 on Linux, and on Windows too, where the programs
// run with UTF-8 as their code page) cut to at most maxBytes bytes without splitting a
// character: a cut that would fall inside a character's bytes drops the whole character.
std::string cutText(const std::string& text, std::size_t maxBytes);

}  // namespace qhn::text
