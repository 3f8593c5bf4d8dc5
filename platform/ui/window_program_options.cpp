#include "window_program_options.h"

#include <cstdio>
#include <string>

#include "process/standard_options.h"
#include "ui/application.h"

namespace qhn::ui::detail {

namespace {

void printUsage(std::FILE* out) {
    const std::string name = AppTitle();
    std::fprintf(out,
                 "usage: %s\n"
                 "Opens the program's window on the display that DISPLAY or WAYLAND_DISPLAY\n"
                 "names, or through the Qt platform plugin that QT_QPA_PLATFORM names\n"
                 "(offscreen: no screen at all). With none of them set, or in a build without\n"
                 "a window system, it runs headless: the window is cancelled as soon as it is\n"
                 "idle and the program ends.\n"
                 "  -h, --help  show this help and exit\n"
                 "  --version   show the version and exit\n",
                 name.c_str());
}

}  // namespace

std::optional<int> answerWindowProgramOption(int argc, char** argv) {
    const std::string name = AppTitle();
    return process::answerStandardOption(argc, argv, name.c_str(), printUsage);
}

}  // namespace qhn::ui::detail
