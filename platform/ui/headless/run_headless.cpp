/*
 * Keeps a backend installed for exactly as long as InitInstance runs.
 */
#include "headless/run_headless.h"

#include "headless/headless_backend.h"

namespace qhn::ui::headless {

void runHeadless(CWinAppEx& app) {
    HeadlessBackend backend;
    app.InitInstance();
}

}  // namespace qhn::ui::headless
