#include "process/arguments_in_code_page.h"

namespace qhn::process {

bool argumentsInCodePage(int, char**, const char*) { return true; }

}  // namespace qhn::process
