/*
 * Creates the pseudo-terminal pair and sets its line to raw mode. hangUp is the one place that
 * closes the descriptors, shared by failed construction, the destructor and callers; -1 marks a
 * closed one.
 */
#include "pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace qhn::mcu_sim {

PseudoTerminal::PseudoTerminal() {
    const auto fail = [this](const char* what) {
        // Saved first because the close calls in hangUp may overwrite errno. The explicit hangUp
        // is needed since a constructor that throws never runs its own destructor.
        const int error = errno;
        hangUp();
        throw std::system_error(error, std::generic_category(), what);
    };
    masterFd_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (masterFd_ < 0) fail("posix_openpt");
    char name[128] = {};
    if (grantpt(masterFd_) != 0 || unlockpt(masterFd_) != 0 ||
        ptsname_r(masterFd_, name, sizeof name) != 0) {
        fail("pseudo-terminal slave");
    }
    slavePath_ = name;
    const int flags = fcntl(masterFd_, F_GETFL);
    heldSlaveFd_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio{};
    if (flags < 0 || fcntl(masterFd_, F_SETFL, flags | O_NONBLOCK) != 0 ||
        fcntl(masterFd_, F_SETFD, FD_CLOEXEC) != 0 || heldSlaveFd_ < 0 ||
        tcgetattr(heldSlaveFd_, &tio) != 0) {
        fail("pseudo-terminal setup");
    }
    cfmakeraw(&tio);
    cfsetispeed(&tio, B115200);
    cfsetospeed(&tio, B115200);
    if (tcsetattr(heldSlaveFd_, TCSANOW, &tio) != 0) {
        fail("tcsetattr");
    }
}

PseudoTerminal::~PseudoTerminal() { hangUp(); }

// Resetting both to -1 makes a second call do nothing, so the destructor cannot close a reused
// descriptor number.
void PseudoTerminal::hangUp() {
    if (heldSlaveFd_ >= 0) ::close(heldSlaveFd_);
    if (masterFd_ >= 0) ::close(masterFd_);
    heldSlaveFd_ = -1;
    masterFd_ = -1;
}

}  // namespace qhn::mcu_sim
