/*
 * Checks whether a text may be stored in a device field and converts between UTF-8 and UTF-16.
 * textFits() first rejects an embedded NUL, then applies the length limit and the character rule
 * of the field. SMS text takes a path of its own through utf8ToUtf16(), because its limit counts
 * UTF-16 units and malformed UTF-8 must be refused. The functions share no state.
 */
#include "text_rules.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace qhn::device_sim {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes from 0x80 up count as printable. The cast matters where char is signed: there they would
// be negative and fail the 0x20 test.
bool isPrintable(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte != 0x7F;
}

bool isIpv4(const std::string& text) {
    int numbers = 0;
    size_t pos = 0;
    while (true) {
        size_t digits = 0;
        int value = 0;
        // Reading stops after a fourth digit, which is enough to reject "1234" below and keeps
        // value from overflowing on a long run of digits.
        while (pos < text.size() && isDigit(text[pos]) && digits < 4) {
            value = value * 10 + (text[pos] - '0');
            ++pos;
            ++digits;
        }
        if (digits == 0 || digits > 3 || value > 255) return false;
        ++numbers;
        if (pos == text.size()) return numbers == 4;
        if (text[pos] != '.' || numbers == 4) return false;
        ++pos;
    }
}

// A plus sign is allowed only as the first character. Empty text and a lone "+" pass, since all_of
// is true for an empty range.
bool isDialString(const std::string& text) {
    const size_t start = (!text.empty() && text[0] == '+') ? 1 : 0;
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                       [](char c) { return isDigit(c) || c == '*' || c == '#'; });
}

}  // namespace

bool textFits(TextRule rule, size_t maxLength, const std::string& text) {
    if (text.find('\0') != std::string::npos) return false;
    if (rule == TextRule::Utf8Sms) {
        // The limit is in UTF-16 units, not bytes: a character outside the basic plane takes 4
        // bytes of UTF-8 but counts as 2.
        const auto units = utf8ToUtf16(text);
        return units && units->size() <= maxLength;
    }
    if (text.size() > maxLength) return false;
    switch (rule) {
        case TextRule::Printable:
            return std::all_of(text.begin(), text.end(), isPrintable);
        case TextRule::AnyText:
            return true;
        case TextRule::Ipv4:
            return isIpv4(text);
        case TextRule::Dial:
            return isDialString(text);
        case TextRule::Digits:
            return std::all_of(text.begin(), text.end(), isDigit);
        // The length must be exactly 16, so empty text fails here although it passes the Digits
        // rule.
        case TextRule::Hex16:
            return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
        case TextRule::Utf8Sms:
            break;
    }
    return false;
}

// The lead byte gives the number of following bytes and the top bits of the code; each following
// byte adds six bits. For C3 A9, 0x03 shifted by six is 0xC0, and adding 0x29 gives U+00E9.
std::optional<std::u16string> utf8ToUtf16(const std::string& text) {
    std::u16string out;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t code = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // i + extra is the index of the last byte of the sequence, so this stops a cut-off
        // sequence before the loop reads past the end.
        if (i + static_cast<size_t>(extra) >= text.size()) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = (code << 6) | (next & 0x3F);
        }
        // Smallest code allowed for each number of following bytes. It rejects overlong forms: C0
        // 80 decodes to 0, which is below 0x80, so a NUL cannot be smuggled past the byte check.
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        // Splits into a surrogate pair. U+1F600 leaves 0xF600: its upper ten bits 0x3D give D83D
        // and its lower ten bits 0x200 give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

std::optional<std::string> utf16ToUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        // A valid pair consumes its low half together with the high half, so a low surrogate met
        // here has no partner.
        if (code >= 0xDC00 && code <= 0xDFFF) return std::nullopt;
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return std::nullopt;
            }
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00u);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            // Six bits go into each following byte and the rest into the lead byte: U+1F600
            // becomes F0 9F 98 80.
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

}  // namespace qhn::device_sim
