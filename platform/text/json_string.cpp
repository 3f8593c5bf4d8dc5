#include "text/json_string.h"

#include <cstdio>

#include "utf_sequence.h"

namespace qhn::text {

std::string jsonString(const std::string& text) {
    std::string json = "\"";
    for (std::string_view rest = text; !rest.empty();) {
        // Unsigned, so that bytes from 0x80 up compare as large values, not negative ones.
        const auto byte = static_cast<unsigned char>(rest.front());
        // A well-formed UTF-8 sequence goes into the literal as it is.
        if (const auto point = byte >= 0x80 ? detail::firstCodePoint(rest) : std::nullopt) {
            json.append(rest.substr(0, point->length));
            rest.remove_prefix(point->length);
            continue;
        }
        if (byte == '"' || byte == '\\') {
            json += '\\';
            json += static_cast<char>(byte);
        } else if (byte >= 0x20 && byte < 0x7F) {
            json += static_cast<char>(byte);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            json += escaped;
        }
        rest.remove_prefix(1);
    }
    return json + "\"";
}

}  // namespace qhn::text
