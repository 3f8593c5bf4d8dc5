/*
 * Converts between UTF-8 and UTF-16 and refuses malformed input instead of replacing it with a
 * substitute character. Utf16Of drives NextCodePoint over the whole string, and IsUtf8 is that
 * same conversion with the result thrown away, so the two cannot disagree about what is
 * well-formed. Utf8Of goes the other way: it joins surrogate pairs itself and hands complete code
 * points to AppendUtf8, which checks nothing.
 */
#include "utf8.h"

namespace qhn::device_settings {

namespace {

// Decodes the code point at text[at], moving at past it; nothing when it is not well-formed.
std::optional<char32_t> NextCodePoint(const std::string& text, std::size_t& at) {
    // The cast to unsigned matters: where char is signed, a byte such as 0xC3 would be negative
    // and the lead-byte comparisons would go wrong. The caller keeps at below text.size(), and a
    // failed decode leaves at where it was.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    char32_t point = 0;
    // Smallest code point that needs this many bytes. C0 80 decodes to 0, which is below 0x80, so
    // the overlong form is refused.
    char32_t lowest = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, point = lead & 0x1F, lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, point = lead & 0x0F, lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, point = lead & 0x07, lowest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Must come before the loop, which reads up to length - 1 bytes past the lead.
    if (at + length > text.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        point = (point << 6) | (byte(at + i) & 0x3F);
    }
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        return std::nullopt;
    }
    at += length;
    return point;
}

// Expects a code point up to 0x10FFFF that is no surrogate. U+00DF becomes C3 9F: 0xDF >> 6 is 3,
// and 0xDF & 0x3F is 0x1F.
void AppendUtf8(std::string& out, char32_t point) {
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

}  // namespace

bool IsUtf8(const std::string& text) { return Utf16Of(text).has_value(); }

std::optional<std::u16string> Utf16Of(const std::string& utf8) {
    std::u16string out;
    for (std::size_t at = 0; at < utf8.size();) {
        const std::optional<char32_t> point = NextCodePoint(utf8, at);
        if (!point) return std::nullopt;
        if (*point < 0x10000) {
            out += static_cast<char16_t>(*point);
        } else {
            // U+1F600 leaves 0xF600 here, which splits into 0x3D and 0x200 and gives the pair D83D
            // DE00.
            const char32_t above = *point - 0x10000;
            out += static_cast<char16_t>(0xD800 + (above >> 10));
            out += static_cast<char16_t>(0xDC00 + (above & 0x3FF));
        }
    }
    return out;
}

std::optional<std::string> Utf8Of(const std::u16string& utf16) {
    std::string out;
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate counts only with a low one right after it; the size test comes
            // first so that the last unit is not read past.
            if (i + 1 >= utf16.size() || utf16[i + 1] < 0xDC00 || utf16[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            // The increment consumes the low surrogate, so the loop does not meet it again and
            // refuse it as a lone one.
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return std::nullopt;
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace qhn::device_settings
