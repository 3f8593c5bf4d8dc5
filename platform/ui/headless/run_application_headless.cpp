/*
 * Starts a program without a window system: it checks the standard descriptors before anything is
 * printed, sets the title used in the notice, and lets an answered option end the run early.
 */
#include <iostream>

#include "headless/run_headless.h"
#include "process/standard_descriptors.h"
#include "program_name.h"
#include "ui/application.h"
#include "window_program_options.h"

namespace qhn::ui {

int runApplication(CWinAppEx& app, int argc, char** argv) {
    if (!process::ensureStandardDescriptorsOpen()) return 1;
    SetAppTitle(detail::programName(argc > 0 ? argv[0] : nullptr));
    if (const auto answered = detail::answerWindowProgramOption(argc, argv)) return *answered;
    std::cerr << AppTitle() << ": built without a window system; running headless\n";
    headless::runHeadless(app);
    return 0;
}

}  // namespace qhn::ui
