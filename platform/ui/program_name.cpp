/*
 * Reduces argv[0] to a bare program name by text alone; a null argv0 gives an empty name.
 */
#include "program_name.h"

namespace qhn::ui::detail {

std::string programName(const char* argv0) {
    std::string name = argv0 != nullptr ? argv0 : "";
    const auto slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name.erase(0, slash + 1);
    const auto dot = name.find_last_of('.');
    // A leading dot belongs to the name: ".tool" stays whole, while "a.b.exe" becomes "a.b".
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

}  // namespace qhn::ui::detail
