#include "port_choice.h"

namespace qhn::cli {

bool choosePort(const char* /*device*/) { return false; }

std::string portDescription() { return "COM5"; }

}  // namespace qhn::cli
