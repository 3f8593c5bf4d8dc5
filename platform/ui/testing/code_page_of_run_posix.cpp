/*
 * Gives the UTF-8 constant on each call, whatever the locale.
 */
#include "ui_testing/code_page_of_run.h"

namespace qhn::ui::testing {

unsigned codePageOfRun() { return kUtf8CodePage; }

}  // namespace qhn::ui::testing
