#include "save_name.h"

namespace qhn::ui::detail {

std::string defaultExtension(const std::string& filter) {
    const std::size_t patternStart = filter.find('|');
    if (patternStart == std::string::npos) return "";
    std::string pattern = filter.substr(patternStart + 1);
    pattern = pattern.substr(0, pattern.find_first_of("|;"));
    if (pattern.rfind("*.", 0) != 0) return "";
    std::string extension = pattern.substr(2);
    if (extension.empty() || extension.find_first_of("*?.") != std::string::npos) return "";
    return extension;
}

std::string withDefaultExtension(const std::string& path, const std::string& extension) {
    if (extension.empty()) return path;
    const std::size_t nameStart = path.find_last_of("/\\");
    const std::string name = path.substr(nameStart == std::string::npos ? 0 : nameStart + 1);
    if (name.empty() || name.find('.') != std::string::npos) return path;
    return path + "." + extension;
}

}  // namespace qhn::ui::detail
