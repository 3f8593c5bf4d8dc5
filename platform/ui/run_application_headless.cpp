/*
 * Runs the application with no windows, or returns 1 when the standard descriptors cannot be
 * opened.
 */
#include <iostream>

#include "process/standard_descriptors.h"
#include "ui/application.h"
#include "ui/headless/run_headless.h"
#include "ui/program_name.h"

namespace qhn::ui {

int runApplication(CWinAppEx& app, int argc, char** argv) {
    if (!process::ensureStandardDescriptorsOpen()) return 1;
    // Must come before the message below, which prints the title.
    SetAppTitle(detail::programName(argc > 0 ? argv[0] : nullptr));
    std::cerr << AppTitle() << ": built without a window system; running headless\n";
    headless::runHeadless(app);
    return 0;
}

}  // namespace qhn::ui
