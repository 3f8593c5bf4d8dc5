#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qhn::text::detail {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Whether the three-byte forms of the surrogates U+D800 to U+DFFF count as well-formed UTF-8.
enum class Surrogates { kIllFormed, kWellFormed };

// The sequence at the start of a text: its code point when it is well-formed, and its length;
// an ill-formed one has no code point and the length of the longest start of a well-formed
// sequence it holds, at least one unit. The text must not be empty.
struct Sequence {
    std::optional<char32_t> codePoint;
    std::size_t length = 1;
};
Sequence firstSequence(std::string_view utf8, Surrogates surrogates = Surrogates::kIllFormed);

// The same for UTF-16, where the one ill-formed sequence is a lone surrogate: its code point is
// then the surrogate's own value.
struct Utf16Sequence {
    char32_t codePoint = 0;
    std::size_t length = 1;
    bool wellFormed = true;
};
Utf16Sequence firstSequence(std::u16string_view utf16);

// Appends a code point (a surrogate too, written as a code point of its own).
void appendUtf8(std::string& out, char32_t codePoint);
void appendUtf16(std::u16string& out, char32_t codePoint);

}  // namespace qhn::text::detail
