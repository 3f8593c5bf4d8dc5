#include "text/utf_conversion.h"

#include "utf_sequence.h"

namespace qhn::text {

using detail::appendUtf16;
using detail::appendUtf8;
using detail::firstSequence;
using detail::kReplacementCharacter;

std::u16string utf16Replacing(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        const detail::Sequence sequence = firstSequence(utf8);
        appendUtf16(out, sequence.codePoint.value_or(kReplacementCharacter));
        utf8.remove_prefix(sequence.length);
    }
    return out;
}

std::string utf8Replacing(std::u16string_view utf16) {
    std::string out;
    while (!utf16.empty()) {
        const detail::Utf16Sequence sequence = firstSequence(utf16);
        appendUtf8(out, sequence.wellFormed ? sequence.codePoint : kReplacementCharacter);
        utf16.remove_prefix(sequence.length);
    }
    return out;
}

std::optional<std::u16string> utf16Refusing(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        const detail::Sequence sequence = firstSequence(utf8);
        if (!sequence.codePoint) return std::nullopt;
        appendUtf16(out, *sequence.codePoint);
        utf8.remove_prefix(sequence.length);
    }
    return out;
}

std::optional<std::string> utf8Refusing(std::u16string_view utf16) {
    std::string out;
    while (!utf16.empty()) {
        const detail::Utf16Sequence sequence = firstSequence(utf16);
        if (!sequence.wellFormed) return std::nullopt;
        appendUtf8(out, sequence.codePoint);
        utf16.remove_prefix(sequence.length);
    }
    return out;
}

bool isUtf8(std::string_view text) { return utf16Refusing(text).has_value(); }

std::u16string utf16Keeping(std::string_view utf8) {
    std::u16string out;
    while (!utf8.empty()) {
        const detail::Sequence sequence = firstSequence(utf8, detail::Surrogates::kWellFormed);
        if (sequence.codePoint) {
            appendUtf16(out, *sequence.codePoint);
            utf8.remove_prefix(sequence.length);
        } else {
            out += static_cast<char16_t>(static_cast<unsigned char>(utf8.front()));
            utf8.remove_prefix(1);
        }
    }
    return out;
}

std::string utf8Keeping(std::u16string_view utf16) {
    std::string out;
    while (!utf16.empty()) {
        const detail::Utf16Sequence sequence = firstSequence(utf16);
        appendUtf8(out, sequence.codePoint);
        utf16.remove_prefix(sequence.length);
    }
    return out;
}

}  // namespace qhn::text
