#pragma once

#include <optional>

namespace qhn::ui::detail {

// The options a window program answers instead of opening its window, as every command-line
// tool of the suite does: --help (-h) or --version given alone, answered on standard output
// under the application title with exit status 0. Returns that status, or nothing for any other
// command line (whose arguments the program ignores).
std::optional<int> answerWindowProgramOption(int argc, char** argv);

}  // namespace qhn::ui::detail
