/*
 * Redirects standard output at descriptor level, which also catches writes that bypass stdio; if
 * /dev/null cannot be opened, output stays unchanged.
 */
#include "console.h"

#include <fcntl.h>
#include <unistd.h>

namespace qhn::cli {

void silenceStandardOutput() {
    const int devNull = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (devNull < 0) return;
    dup2(devNull, STDOUT_FILENO);
    close(devNull);
}

bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) != 0; }

}  // namespace qhn::cli
