/*
 * Wraps a Linux eventfd counter: notify adds one, and a read returns the sum and resets it.
 * Several notifications before a wait therefore merge into one wake-up, and one sent before the
 * wait begins stays pending.
 */
#include "wake_signal.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace qhn::mcu_sim {

WakeSignal::WakeSignal() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    if (fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
}

WakeSignal::~WakeSignal() { ::close(fd_); }

void WakeSignal::notify() {
    // An eventfd write takes an eight-byte integer.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

void WakeSignal::drain() {
    uint64_t count = 0;
    // The descriptor is non-blocking, so this returns at once when nothing is pending.
    [[maybe_unused]] const ssize_t got = ::read(fd_, &count, sizeof count);
}

bool WakeSignal::waitUntil(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        // Worked out afresh on each pass, so a signal that interrupts ppoll does not lengthen the
        // wait.
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::nanoseconds::zero()) return false;
        // timespec needs nanoseconds below one second: 1.5 s becomes 1 and 500000000.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(left);
        const timespec timeout{
            static_cast<time_t>(seconds.count()),
            static_cast<long>(
                std::chrono::duration_cast<std::chrono::nanoseconds>(left - seconds).count())};
        pollfd wake{fd_, POLLIN, 0};
        const int ready = ::ppoll(&wake, 1, &timeout, nullptr);
        if (ready > 0) {
            drain();
            return true;
        }
        if (ready < 0 && errno != EINTR) return false;
    }
}

}  // namespace qhn::mcu_sim
