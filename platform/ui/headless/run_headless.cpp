#include "ui/headless/run_headless.h"

#include "ui/headless/session.h"

namespace qhn::ui::headless {

void runHeadless(CWinAppEx& app) {
    Session session;
    app.InitInstance();
}

}  // namespace qhn::ui::headless
