/*
 * Escapes text byte by byte, doubling backslashes so that a literal \x1b in the input differs from
 * an escaped control byte.
 */
#include "printable_text.h"

namespace qhn::cli {

std::string printableText(const std::string& text) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        // Unsigned, so 0xE9 yields table indexes 14 and 9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte <= 0x7E) {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHexDigits[byte >> 4];
            shown += kHexDigits[byte & 0x0F];
        }
    }
    return shown;
}

}  // namespace qhn::cli
