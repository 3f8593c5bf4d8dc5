/*
 * Decodes and encodes single code points of UTF-8 and UTF-16. A decoder looks at the front of a
 * text and reports the value with the number of bytes or units it took, by which the caller then
 * advances. Decoders read the first element unchecked, so the text must not be empty. The append
 * functions take the value as given and add its encoding to the caller's string.
 */
#include "utf_sequence.h"

namespace qhn::text::detail {

namespace {

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

bool isSurrogate(char32_t codePoint) { return codePoint >= 0xD800 && codePoint <= 0xDFFF; }

std::optional<CodePoint> firstCodePoint(std::string_view utf8, Surrogates surrogates) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return CodePoint{lead, 1};
    std::size_t length = 0;
    char32_t value = 0;
    // The range of the byte after the lead, narrower for some leads so that no overlong form, no
    // surrogate (unless taken) and no value past U+10FFFF gets through.
    unsigned char lowest = 0x80;
    unsigned char highest = 0xBF;
    // C0 and C1 could only lead overlong forms, so they end in nullopt, as do continuation bytes
    // and leads from F5 up.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F;
        // After E0, a byte below A0 would give a value under 0x800, which fits in two bytes.
        if (lead == 0xE0) lowest = 0xA0;
        // ED 9F BF is U+D7FF, the last value before the surrogates.
        if (lead == 0xED && surrogates == Surrogates::kIllFormed) highest = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07;
        if (lead == 0xF0) lowest = 0x90;
        if (lead == 0xF4) highest = 0x8F;
    } else {
        return std::nullopt;
    }
    // Keeps the reads in the loop inside the view.
    if (utf8.size() < length) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if (byte(i) < lowest || byte(i) > highest) return std::nullopt;
        // Each byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        value = (value << 6) | (byte(i) & 0x3F);
        // The narrowed range holds for the second byte only.
        lowest = 0x80, highest = 0xBF;
    }
    return CodePoint{value, length};
}

CodePoint firstCodePoint(std::u16string_view utf16) {
    const char32_t unit = utf16[0];
    if (isHighSurrogate(unit) && utf16.size() > 1 && isLowSurrogate(utf16[1])) {
        // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is U+1F600.
        return {0x10000 + ((unit - 0xD800) << 10) + (utf16[1] - 0xDC00), 2};
    }
    return {unit, 1};
}

// The thresholds pick the shortest form that holds the value: U+00E9 takes two bytes, C3 A9.
void appendUtf8(std::string& out, char32_t codePoint) {
    const auto put = [&out](char32_t byte) { out += static_cast<char>(byte); };
    if (codePoint < 0x80) {
        put(codePoint);
    } else if (codePoint < 0x800) {
        put(0xC0 | (codePoint >> 6));
        put(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        put(0xE0 | (codePoint >> 12));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    } else {
        put(0xF0 | (codePoint >> 18));
        put(0x80 | ((codePoint >> 12) & 0x3F));
        put(0x80 | ((codePoint >> 6) & 0x3F));
        put(0x80 | (codePoint & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t codePoint) {
    if (codePoint < 0x10000) {
        out += static_cast<char16_t>(codePoint);
    } else {
        // Reverses the pair decoding: U+1F600 leaves 0xF600, whose upper bits 0x3D and lower ten
        // bits 0x200 give D83D DE00.
        const char32_t above = codePoint - 0x10000;
        out += static_cast<char16_t>(0xD800 + (above >> 10));
        out += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
    }
}

}  // namespace qhn::text::detail
