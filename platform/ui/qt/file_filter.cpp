/*
 * The filter is cut at '|' into alternating descriptions and pattern lists, and each list is cut
 * again at ';'. Empty patterns are dropped, and blanks around the pieces are trimmed.
 */
#include "qt/file_filter.h"

#include <vector>

namespace qhn::ui::qt {

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        // Without a further separator end is npos, and substr clamps the huge count to the rest of
        // the text. Empty text thus gives one empty part.
        parts.push_back(text.substr(start, end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string toQtFileFilter(const std::string& filter) {
    const std::vector<std::string> parts = split(filter, '|');
    std::string result;
    // A last part without a partner is left out: "A|*.a|" splits into three parts and gives only
    // "A (*.a)".
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string description = parts[i];
        const auto open = description.rfind('(');
        // "BIN Files (*.BIN)" becomes "BIN Files " here; the blank left at the end goes when the
        // entry is joined.
        if (open != std::string::npos && description.back() == ')') description.erase(open);
        std::string patterns;
        for (const std::string& pattern : split(parts[i + 1], ';')) {
            const std::string one = trimmed(pattern) == "*.*" ? "*" : trimmed(pattern);
            if (one.empty()) continue;
            patterns += (patterns.empty() ? "" : " ") + one;
        }
        if (!result.empty()) result += ";;";
        result += trimmed(description) + " (" + patterns + ")";
    }
    return result;
}

}  // namespace qhn::ui::qt
