#pragma once

#include "ui/application.h"

namespace qhn::ui::headless {

// Runs app.InitInstance() on the headless backend with no scripted user, so every modal
// dialog is cancelled as soon as it is idle.
void runHeadless(CWinAppEx& app);

}  // namespace qhn::ui::headless
