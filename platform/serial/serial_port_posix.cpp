#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>

#include "in_flight_calls.h"
#include "serial/serial_port.h"

namespace qhn::serial {

namespace {

struct BaudCode {
    uint32_t rate;
    speed_t code;
};

constexpr BaudCode kBaudCodes[] = {
    {1200, B1200},     {2400, B2400},     {4800, B4800},     {9600, B9600},
    {19200, B19200},   {38400, B38400},   {57600, B57600},   {115200, B115200},
    {230400, B230400}, {460800, B460800}, {921600, B921600},
};

bool speedForRate(uint32_t rate, speed_t& code) {
    for (const auto& entry : kBaudCodes) {
        if (entry.rate == rate) {
            code = entry.code;
            return true;
        }
    }
    return false;
}

uint32_t rateForSpeed(speed_t code) {
    for (const auto& entry : kBaudCodes) {
        if (entry.code == code) return entry.rate;
    }
    return 0;
}

// Modem-control calls that the device does not support (a pseudo-terminal has no DTR or RTS)
// are not failures: the line simply does not exist.
bool unsupportedModemCall(int error) {
    return error == ENOTTY || error == EINVAL || error == ENOTSUP;
}

constexpr int kWaitForever = -1;

// What poll() reports for a line that hung up or failed.
constexpr short kHangUpEvents = POLLHUP | POLLERR | POLLNVAL;

// A time limit in milliseconds from a multiplier and constant pair; 0 and 0 mean no limit.
int limitMillis(uint32_t multiplier, uint32_t constant, size_t count) {
    const uint64_t total = uint64_t{multiplier} * count + constant;
    if (total == 0) return kWaitForever;
    return total > uint64_t(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                             : static_cast<int>(total);
}

class PosixSerialPort final : public SerialPort {
  public:
    PosixSerialPort(int fd, int wakeFd) : fd_(fd), wakeFd_(wakeFd) {}
    ~PosixSerialPort() override { close(); }

    bool getLineSettings(LineSettings& settings) override {
        InFlightCalls::Call call(calls_);
        termios tio{};
        if (!call.ok || tcgetattr(fd_, &tio) != 0) return false;
        settings.baudRate = rateForSpeed(cfgetospeed(&tio));
        switch (tio.c_cflag & CSIZE) {
            case CS5:
                settings.dataBits = 5;
                break;
            case CS6:
                settings.dataBits = 6;
                break;
            case CS7:
                settings.dataBits = 7;
                break;
            default:
                settings.dataBits = 8;
                break;
        }
        settings.parity = (tio.c_cflag & PARENB) == 0   ? Parity::kNone
                          : (tio.c_cflag & PARODD) != 0 ? Parity::kOdd
                                                        : Parity::kEven;
        settings.parityCheck = (tio.c_iflag & INPCK) != 0;
        settings.stopBits = (tio.c_cflag & CSTOPB) != 0 ? StopBits::kTwo : StopBits::kOne;
        int lines = 0;
        if (ioctl(fd_, TIOCMGET, &lines) != 0) {
            if (!unsupportedModemCall(errno)) return false;
            lines = 0;
        }
        settings.dtr = (lines & TIOCM_DTR) != 0 ? LineControl::kEnabled : LineControl::kDisabled;
        settings.rts = (lines & TIOCM_RTS) != 0 ? LineControl::kEnabled : LineControl::kDisabled;
        return true;
    }

    bool setLineSettings(const LineSettings& settings) override {
        InFlightCalls::Call call(calls_);
        termios tio{};
        speed_t speed{};
        if (!call.ok || !speedForRate(settings.baudRate, speed) || settings.dataBits < 5 ||
            settings.dataBits > 8 || tcgetattr(fd_, &tio) != 0) {
            return false;
        }
        makeRaw(tio);
        static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
        tio.c_cflag = (tio.c_cflag & ~CSIZE) | kSizes[settings.dataBits - 5];
        tio.c_cflag &= ~(PARENB | PARODD | CSTOPB);
        if (settings.parity != Parity::kNone) tio.c_cflag |= PARENB;
        if (settings.parity == Parity::kOdd) tio.c_cflag |= PARODD;
        if (settings.stopBits == StopBits::kTwo) tio.c_cflag |= CSTOPB;
        if (settings.parityCheck) tio.c_iflag |= INPCK;
        if (cfsetispeed(&tio, speed) != 0 || cfsetospeed(&tio, speed) != 0 ||
            tcsetattr(fd_, TCSANOW, &tio) != 0) {
            return false;
        }
        return setModemLine(TIOCM_DTR, settings.dtr) && setModemLine(TIOCM_RTS, settings.rts);
    }

    bool getTimeouts(Timeouts& timeouts) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return false;
        timeouts = timeouts_;
        return true;
    }

    bool setTimeouts(const Timeouts& timeouts) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return false;
        timeouts_ = timeouts;
        return true;
    }

    void purge() override {
        InFlightCalls::Call call(calls_);
        if (call.ok) tcflush(fd_, TCIOFLUSH);
    }

    bool bytesWaiting(uint32_t& count) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return false;
        // A hung-up line still gives what it received before; after that it only fails.
        pollfd line{fd_, POLLIN, 0};
        if (::poll(&line, 1, 0) < 0) return false;
        if ((line.revents & POLLIN) == 0) {
            count = 0;
            return (line.revents & kHangUpEvents) == 0;
        }
        int queued = 0;
        if (ioctl(fd_, FIONREAD, &queued) != 0) return false;
        count = queued > 0 ? static_cast<uint32_t>(queued) : 0;
        return true;
    }

    InputWait waitForInput(uint32_t timeoutMs) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return InputWait::kClosed;
        const auto limit = std::min<uint32_t>(timeoutMs, std::numeric_limits<int>::max());
        switch (waitFor(POLLIN, Deadline(static_cast<int>(limit)))) {
            case Wait::kReady:
            case Wait::kHungUp:
                return InputWait::kReady;
            case Wait::kTimeout:
                return InputWait::kTimeout;
            case Wait::kClosed:
                break;
        }
        return InputWait::kClosed;
    }

    ReadResult readByte(uint8_t& byte) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return ReadResult::kError;
        // An interval limit of "all ones" with no total limit means: return at once.
        const bool immediate = timeouts_.readInterval == std::numeric_limits<uint32_t>::max() &&
                               timeouts_.readTotalMultiplier == 0 &&
                               timeouts_.readTotalConstant == 0;
        const Deadline deadline(
            immediate ? 0
                      : limitMillis(timeouts_.readTotalMultiplier, timeouts_.readTotalConstant, 1));
        bool lineHungUp = false;
        bool waited = false;
        for (;;) {
            const ssize_t got = ::read(fd_, &byte, 1);
            if (got == 1) return ReadResult::kByte;
            // A raw line with no minimum count reads 0 bytes when nothing is queued, and also
            // at its end once it has hung up; a device that is gone fails the read (EIO).
            if ((got < 0 && errno != EAGAIN && errno != EINTR) || lineHungUp) {
                return ReadResult::kError;
            }
            if (waited && deadline.passed()) return ReadResult::kTimeout;
            waited = true;
            switch (waitFor(POLLIN, deadline)) {
                case Wait::kReady:
                    break;
                case Wait::kHungUp:
                    lineHungUp = true;  // take what the line still holds, then fail
                    break;
                case Wait::kTimeout:
                    return ReadResult::kTimeout;
                case Wait::kClosed:
                    return ReadResult::kError;
            }
        }
    }

    bool write(const uint8_t* data, size_t size) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return false;
        const Deadline deadline(
            limitMillis(timeouts_.writeTotalMultiplier, timeouts_.writeTotalConstant, size));
        size_t sent = 0;
        while (sent < size) {
            const ssize_t put = ::write(fd_, data + sent, size - sent);
            if (put > 0) {
                sent += static_cast<size_t>(put);
                continue;
            }
            if (put < 0 && errno != EAGAIN && errno != EINTR) return false;
            if (deadline.passed() || waitFor(POLLOUT, deadline) != Wait::kReady) return false;
        }
        return true;
    }

    bool hungUp() override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return true;
        pollfd line{fd_, 0, 0};
        return ::poll(&line, 1, 0) > 0 && (line.revents & kHangUpEvents) != 0;
    }

    void close() override {
        const bool first = calls_.close([this] {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t woken = ::write(wakeFd_, &one, sizeof one);
        });
        if (!first) return;
        // A pseudo-terminal keeps its exclusive mode after the last close; clear it so the
        // line can be opened again by anyone.
        ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        ::close(wakeFd_);
    }

    static void makeRaw(termios& tio) {
        cfmakeraw(&tio);
        tio.c_cflag |= CLOCAL | CREAD;
        tio.c_cflag &= ~CRTSCTS;
        tio.c_iflag &= ~(IXON | IXOFF | IXANY | INPCK);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 0;
    }

  private:
    class Deadline {
      public:
        explicit Deadline(int limitMs)
            : forever_(limitMs == kWaitForever),
              end_(std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs)) {}
        int remaining() const {
            if (forever_) return kWaitForever;
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                end_ - std::chrono::steady_clock::now());
            return left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        bool passed() const { return !forever_ && std::chrono::steady_clock::now() >= end_; }

      private:
        bool forever_;
        std::chrono::steady_clock::time_point end_;
    };

    enum class Wait { kReady, kTimeout, kHungUp, kClosed };

    // Waits for the line to become ready for `events` until the deadline, or for close().
    Wait waitFor(short events, const Deadline& deadline) {
        pollfd fds[2] = {{fd_, events, 0}, {wakeFd_, POLLIN, 0}};
        for (;;) {
            const int ready = ::poll(fds, 2, deadline.remaining());
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0 || fds[1].revents != 0) return Wait::kClosed;
            if (ready == 0) return Wait::kTimeout;
            if ((fds[0].revents & kHangUpEvents) != 0) return Wait::kHungUp;
            return Wait::kReady;
        }
    }

    bool setModemLine(int line, LineControl control) {
        const unsigned long request = control == LineControl::kEnabled ? TIOCMBIS : TIOCMBIC;
        if (ioctl(fd_, request, &line) == 0) return true;
        return unsupportedModemCall(errno);
    }

    int fd_;
    int wakeFd_;
    Timeouts timeouts_;
    InFlightCalls calls_;
};

OpenFailure failureFor(int error) {
    switch (error) {
        case EBUSY:        // in exclusive use by another program
        case EWOULDBLOCK:  // locked by another opener here
            return OpenFailure::kInUse;
        case ENOENT:
        case ENODEV:
        case ENXIO:
        case EIO:  // a serial device node with no hardware behind it, or a line already gone
            return OpenFailure::kNoSuchDevice;
        default:
            return OpenFailure::kOther;
    }
}

OpenResult failedOpen(int fd, int error) {
    if (fd >= 0) ::close(fd);
    return OpenResult{nullptr, failureFor(error)};
}

}  // namespace

OpenResult openSerialPort(const std::string& comName) {
    const std::string path = devicePathForComName(comName);
    // Close-on-exec: a program started later must not inherit the line.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failedOpen(fd, errno);
    if (!isatty(fd)) return failedOpen(fd, ENOTTY);
    // Exclusive use: an advisory lock that every opener here takes (it holds for root too) and
    // the terminal's own exclusive mode for other programs.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return failedOpen(fd, errno);
    termios tio{};
    if (tcgetattr(fd, &tio) != 0) return failedOpen(fd, errno);
    ioctl(fd, TIOCEXCL);
    PosixSerialPort::makeRaw(tio);
    if (tcsetattr(fd, TCSANOW, &tio) != 0) return failedOpen(fd, errno);
    const int wakeFd = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wakeFd < 0) return failedOpen(fd, errno);
    return OpenResult{std::make_unique<PosixSerialPort>(fd, wakeFd), OpenFailure::kNone};
}

}  // namespace qhn::serial
