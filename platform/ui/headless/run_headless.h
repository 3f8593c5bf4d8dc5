#pragma once

#include "ui/application.h"

namespace qhn::ui::headless {

// Runs app.InitInstance() under a headless Session with no scripted user, so every modal
// dialog is cancelled as soon as it is idle.
void runHeadless(CWinAppEx& app);

}  // namespace qhn::ui::headless
