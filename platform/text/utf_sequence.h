#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qhn::text::detail {

// Whether the three-byte forms of the surrogates U+D800 to U+DFFF count as well-formed UTF-8.
enum class Surrogates { kIllFormed, kWellFormed };

struct CodePoint {
    char32_t value = 0;
    std::size_t length = 1;  // in bytes or UTF-16 units
};

// The code point whose well-formed UTF-8 sequence starts a non-empty text, or nothing.
std::optional<CodePoint> firstCodePoint(std::string_view utf8,
                                        Surrogates surrogates = Surrogates::kIllFormed);

// The code point at the start of a non-empty UTF-16 text; a lone surrogate stands for itself.
CodePoint firstCodePoint(std::u16string_view utf16);
bool isSurrogate(char32_t codePoint);

// Appends a code point (a surrogate too, written as a code point of its own).
void appendUtf8(std::string& out, char32_t codePoint);
void appendUtf16(std::u16string& out, char32_t codePoint);

}  // namespace qhn::text::detail
