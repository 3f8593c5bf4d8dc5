#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qhn::text {

// UTF-8 and UTF-16 converted under a rule, named by each function, for input that is not
// well-formed: a UTF-8 byte outside a well-formed sequence (an overlong form, a surrogate, a
// value past U+10FFFF, a cut sequence, a code page's byte), or a lone UTF-16 surrogate.

// Replacing: a lone surrogate becomes U+FFFD.
std::string utf8Replacing(std::u16string_view utf16);

// Refusing: no text at all when any part is ill-formed.
std::optional<std::u16string> utf16Refusing(std::string_view utf8);
std::optional<std::string> utf8Refusing(std::u16string_view utf16);
bool isUtf8(std::string_view text);

// Keeping: nothing is dropped or replaced. A byte outside a well-formed sequence becomes the
// UTF-16 unit of the same value (its Latin-1 character); a lone surrogate is written as the
// three bytes of its value and read back as itself, so a UTF-16 text comes back unit for unit.
std::u16string utf16Keeping(std::string_view utf8);
std::string utf8Keeping(std::u16string_view utf16);

}  // namespace qhn::text
