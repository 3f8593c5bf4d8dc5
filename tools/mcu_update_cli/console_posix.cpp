/*
 * Holds the console and port helpers for POSIX systems: it can send standard output to /dev/null
 * and maps COM5 to a device through QHN_COM5.
 */
#include "console.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "printable_text.h"
#include "serial/serial_port.h"

namespace qhn::cli {

void silenceStandardOutput() {
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Without /dev/null, standard output simply stays as it was.
    if (devNull < 0) return;
    dup2(devNull, STDOUT_FILENO);
    close(devNull);
}

bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

bool choosePort(const char* device) { return setenv("QHN_COM5", device, 1) == 0; }

std::string portDescription() {
    return "COM5 (" + printableText(serial::devicePathForComName("COM5")) + ")";
}

}  // namespace qhn::cli
