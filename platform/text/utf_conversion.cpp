/*
 * Converts between UTF-8 and UTF-16 one code point at a time. The converters share one loop:
 * firstCodePoint decodes the front of the view, an append function encodes the value, and
 * remove_prefix drops what was read. They differ in what they do with an ill-formed byte or a lone
 * surrogate. An empty input gives an empty result, not a refusal.
 */
#include "text/utf_conversion.h"

#include "utf_sequence.h"

namespace qhn::text {

using detail::appendUtf16;
using detail::appendUtf8;
using detail::CodePoint;
using detail::firstCodePoint;
using detail::isSurrogate;

std::string utf8Replacing(std::u16string_view utf16) {
    std::string out;
    while (!utf16.empty()) {
        const CodePoint point = firstCodePoint(utf16);
        appendUtf8(out, isSurrogate(point.value) ? 0xFFFD : point.value);
        utf16.remove_prefix(point.length);
    }
    return out;
}

std::optional<std::u16string> utf16Refusing(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        const std::optional<CodePoint> point = firstCodePoint(utf8);
        // What was converted so far is dropped, so the caller gets the whole text or none.
        if (!point) return std::nullopt;
        appendUtf16(out, point->value);
        utf8.remove_prefix(point->length);
    }
    return out;
}

std::optional<std::string> utf8Refusing(std::u16string_view utf16) {
    std::string out;
    while (!utf16.empty()) {
        const CodePoint point = firstCodePoint(utf16);
        // A joined pair has a value of at least 0x10000, so a value in the surrogate range is a
        // lone unit.
        if (isSurrogate(point.value)) return std::nullopt;
        appendUtf8(out, point.value);
        utf16.remove_prefix(point.length);
    }
    return out;
}

// Runs the whole conversion and discards its text; an empty text counts as UTF-8.
bool isUtf8(std::string_view text) { return utf16Refusing(text).has_value(); }

std::u16string utf16Keeping(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        // Encoded surrogates are accepted here so that ED A0 BD, as utf8Keeping writes it, returns
        // as D83D and not as three units.
        const std::optional<CodePoint> point =
            firstCodePoint(utf8, detail::Surrogates::kWellFormed);
        // A byte outside a well-formed sequence is the unit of its own value.
        const CodePoint kept = point.value_or(CodePoint{static_cast<unsigned char>(utf8[0]), 1});
        appendUtf16(out, kept.value);
        utf8.remove_prefix(kept.length);
    }
    return out;
}

std::string utf8Keeping(std::u16string_view utf16) {
    std::string out;
    while (!utf16.empty()) {
        const CodePoint point = firstCodePoint(utf16);
        appendUtf8(out, point.value);
        utf16.remove_prefix(point.length);
    }
    return out;
}

}  // namespace qhn::text
