#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qhn::text {

// Narrow texts are in the system code page: UTF-8 on Linux, the ANSI code page on Windows (a
// one-byte code page such as 1252 or 1251, a code page of two-byte characters, or UTF-8 where
// the system is set so). Wide texts are UTF-16. These convert between the two.

// On Linux by the keeping rule (a byte outside UTF-8 becomes its Latin-1 character, a lone
// surrogate its three bytes); on Windows as the system converts: in a one-byte code page every
// byte maps to a character and back, a character the code page lacks becomes its default
// character ("?"), never a look-alike.
std::u16string wideOfNarrow(std::string_view narrow);
std::string narrowOfWide(std::u16string_view wide);

// Names of files and arguments, where a text converted wrongly names another file: the other
// form only when every character converts exactly (Linux: the refusing rule; Windows: every
// character in the code page, and every byte part of a character).
std::optional<std::string> narrowOfWideExactly(std::u16string_view wide);
std::optional<std::u16string> wideOfNarrowExactly(std::string_view narrow);

}  // namespace qhn::text
