#include "process/standard_descriptors.h"
#include "program_name.h"
#include "ui/application.h"
#include "win32/win32_backend.h"

namespace qhn::ui {

// On Windows every window is real: there is no display to look for.
int runApplication(CWinAppEx& app, int argc, char** argv) {
    if (!process::ensureStandardDescriptorsOpen()) return 1;
    SetAppTitle(detail::programName(argc > 0 ? argv[0] : nullptr));
    win32::Win32Backend backend;  // registers the common controls' window classes
    app.InitInstance();
    return 0;
}

}  // namespace qhn::ui
