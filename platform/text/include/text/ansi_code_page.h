#pragma once

#include <string>

namespace qhn::text {

// Narrow texts in the ANSI code page to the window system's wide (UTF-16) texts and back, by the
// system's own conversion and its rule: in a one-byte code page every byte maps to a character
// and back; in the UTF-8 code page the programs run with, what is not well-formed becomes
// U+FFFD; a character the code page lacks becomes its default character. Windows only.
std::wstring wideOfAnsi(const std::string& text);
std::string ansiOfWide(const std::wstring& text);

}  // namespace qhn::text
