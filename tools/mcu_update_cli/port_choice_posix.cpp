/*
 * Lets --port pick the device behind COM5 through this process's environment, so choosePort has to
 * run before the path is looked up.
 */
#include "port_choice.h"

#include <cstdlib>

#include "printable_text.h"
#include "serial/serial_port.h"

namespace qhn::cli {

const char* const kPortUsage =
    "  --port    serial device of the MCU (default: COM5, the device in $QHN_COM5, else"
    " /dev/ttyS4)\n";

bool choosePort(const char* device) { return setenv("QHN_COM5", device, 1) == 0; }

std::string portDescription() { return "COM5 (" + printableText(portPath()) + ")"; }

std::string portPath() { return serial::devicePathForComName("COM5"); }

}  // namespace qhn::cli
