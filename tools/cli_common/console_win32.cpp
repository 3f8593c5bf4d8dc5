#include "console.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>

namespace qhn::cli {

// A library shares the C runtime's descriptors with the program, so its trace follows.
void silenceStandardOutput() {
    std::fflush(stdout);
    const int nul = _open("NUL", _O_WRONLY);
    if (nul < 0) return;
    _dup2(nul, _fileno(stdout));
    _close(nul);
}

bool standardErrorIsTerminal() { return _isatty(_fileno(stderr)) != 0; }

}  // namespace qhn::cli
