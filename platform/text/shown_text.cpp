/*
 * Copies well-formed characters and writes ASCII control characters and ill-formed bytes as \x
 * escapes, stopping before the output would pass a byte limit.
 */
#include "text/shown_text.h"

#include <optional>

#include "utf_sequence.h"

namespace qhn::text {

std::string shownText(std::string_view text, std::size_t maxBytes) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string shown;
    while (!text.empty()) {
        const std::optional<detail::CodePoint> character = detail::firstCodePoint(text);
        const bool plain = character && character->value >= 0x20 && character->value != 0x7F;
        std::string piece;
        if (plain) {
            piece = std::string(text.substr(0, character->length));
        } else {
            const auto byte = static_cast<unsigned char>(text[0]);
            piece = {'\\', 'x', kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
        }
        // The limit counts whole output pieces, and the dots come on top of it: with a limit of 4,
        // "ab" and a newline stop at "ab...", since the four-byte \x0a would make six.
        if (shown.size() + piece.size() > maxBytes) return shown + "...";
        shown += piece;
        // An escape consumes one byte, so the rest of a broken sequence is examined afresh.
        text.remove_prefix(plain ? character->length : 1);
    }
    return shown;
}

}  // namespace qhn::text
