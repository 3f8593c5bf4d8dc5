#include <QApplication>
#include <cstdlib>
#include <iostream>

#include "headless/run_headless.h"
#include "process/standard_descriptors.h"
#include "program_name.h"
#include "qt/widgets_backend.h"
#include "ui/application.h"
#include "window_program_options.h"

namespace qhn::ui {

namespace {

bool displayAvailable() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as missing.
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

int runApplication(CWinAppEx& app, int argc, char** argv) {
    if (!process::ensureStandardDescriptorsOpen()) return 1;
    SetAppTitle(detail::programName(argc > 0 ? argv[0] : nullptr));
    if (const auto answered = detail::answerWindowProgramOption(argc, argv)) return *answered;
    if (!displayAvailable()) {
        std::cerr << AppTitle()
                  << ": no display (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM); "
                     "running headless\n";
        headless::runHeadless(app);
        return 0;
    }
    // The program's own arguments are not Qt's: Qt sees only the program name.
    char* programOnly[] = {argc > 0 ? argv[0] : nullptr, nullptr};
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication application(qtArgc, programOnly);
    QApplication::setQuitOnLastWindowClosed(false);  // the program ends when InitInstance returns
    qt::WidgetsBackend backend;
    app.InitInstance();
    return 0;
}

}  // namespace qhn::ui
