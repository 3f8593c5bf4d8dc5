#pragma once

#include <string>

namespace qhn::mcu {

// Converts zero-terminated UTF-16 text to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string utf16ToUtf8(const char16_t* text);

}  // namespace qhn::mcu
