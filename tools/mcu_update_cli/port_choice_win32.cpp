/*
 * Keeps COM5 as the fixed port: choosePort refuses every device it is given.
 */
#include "port_choice.h"

namespace qhn::cli {

const char* const kPortUsage = "  --port    not on Windows: the library opens COM5\n";

bool choosePort(const char* /*device*/) { return false; }

std::string portDescription() { return "COM5"; }

std::string portPath() { return "COM5"; }

}  // namespace qhn::cli
