#pragma once

#include <string>

namespace qhn::ui::detail {

// The program's file name without directory and extension, from argv[0].
std::string programName(const char* argv0);

}  // namespace qhn::ui::detail
