/*
 * Fallback for builds without Qt: the default figures keep measured false, so callers can skip
 * them.
 */
#include <cstdio>

#include "gui_path.h"

namespace qhn::bench {

GuiFigures measureGuiPath(const std::string&, const std::vector<uint8_t>&) {
    std::fprintf(stderr, "benchmark: built without Qt, so the GUI path is not measured\n");
    return {};
}

}  // namespace qhn::bench
