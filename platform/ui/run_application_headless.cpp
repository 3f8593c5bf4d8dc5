#include <iostream>

#include "ui/application.h"
#include "ui/headless/session.h"
#include "ui/program_name.h"

namespace qhn::ui {

int runApplication(CWinAppEx& app, int argc, char** argv) {
    SetAppTitle(detail::programName(argc > 0 ? argv[0] : nullptr));
    std::cerr << AppTitle() << ": no window system built in; running headless\n";
    headless::Session session;
    app.InitInstance();
    return 0;
}

}  // namespace qhn::ui
