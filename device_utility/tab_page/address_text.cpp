#include "device_utility/tab_page/address_text.h"

#include <algorithm>

namespace qhn::device_utility {

AddressFields AddressFieldsOf(const std::string& text) {
    AddressFields field{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (i > 0 && (at >= text.size() || text[at++] != '.')) break;
        at = std::min(text.find_first_not_of(" \t\n\v\f\r", at), text.size());
        const bool negative = at < text.size() && text[at] == '-';
        if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
        const std::size_t first = at;
        unsigned low = 0;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            low = (low * 10 + static_cast<unsigned>(text[at] - '0')) % 256;
        }
        if (at == first) break;
        field[i] = static_cast<std::uint8_t>(negative ? (256 - low) % 256 : low);
    }
    return field;
}

std::string AddressText(const AddressFields& fields) {
    std::string text;
    for (std::uint8_t field : fields) text += (text.empty() ? "" : ".") + std::to_string(field);
    return text;
}

}  // namespace qhn::device_utility
