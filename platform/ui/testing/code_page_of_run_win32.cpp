/*
 * Asks Windows for its ANSI code page on each call.
 */
#include "ui_testing/code_page_of_run.h"

#include <windows.h>

namespace qhn::ui::testing {

unsigned codePageOfRun() { return GetACP(); }

}  // namespace qhn::ui::testing
