#pragma once

#include <string>

namespace qhn::text {

// The system's own conversions of narrow texts to the wide (UTF-16) texts its calls take, on
// Windows, each under the system's rule for what does not convert.

// The ANSI code page, the window system's narrow texts: in a one-byte code page every byte maps
// to a character and back; in the UTF-8 code page the programs run with, what is not
// well-formed becomes U+FFFD; a character the code page lacks becomes its default character.
std::wstring wideOfAnsi(const std::string& text);
std::string ansiOfWide(const std::wstring& text);

// UTF-8 whatever the code page (file names): each ill-formed part, as the system divides the
// bytes into parts, becomes U+FFFD.
std::wstring wideOfUtf8(const std::string& utf8);

}  // namespace qhn::text
