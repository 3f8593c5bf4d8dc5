#pragma once

#include <optional>
#include <string>

namespace qhn::device_settings {

// Whether text is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsUtf8(const std::string& text);
// UTF-8 to UTF-16 and back; nothing for text that is not well-formed.
std::optional<std::u16string> Utf16Of(const std::string& utf8);
std::optional<std::string> Utf8Of(const std::u16string& utf16);

}  // namespace qhn::device_settings
