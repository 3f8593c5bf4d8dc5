#include "serial/serial_port.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

#include "in_flight_calls.h"

namespace qhn::serial {

namespace {

constexpr BYTE kParityCodes[] = {NOPARITY, ODDPARITY, EVENPARITY};  // in Parity's order

// Most bytes one read takes from the driver's queue. Every ReadFile is a system call, and under
// Wine a slow one (longer than a byte lasts on the wire at 115200 baud), so a single-byte read
// takes along what is queued already and serves the following single-byte reads from there.
constexpr DWORD kReadAheadBytes = 512;

// One direction of overlapped transfers on the port, with an event of its own, so that a read
// on one thread and a write on another never wait for each other (on a handle opened for
// synchronous I/O the system does one operation at a time). The event is made once: making and
// closing one per transfer cost two calls into the system (under Wine two trips to its server)
// on the way of every reply and every request.
class Channel {
  public:
    Channel() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~Channel() {
        if (event_ != nullptr) CloseHandle(event_);
    }
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    // Runs start(overlapped), a ReadFile or WriteFile, and waits for the end of that transfer;
    // false when it failed or close() cancelled it. One transfer at a time uses the channel.
    template <typename Start>
    bool transfer(HANDLE handle, Start start, DWORD& count) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (event_ == nullptr) return false;
        OVERLAPPED overlapped{};
        overlapped.hEvent = event_;  // the transfer's start resets it
        if (!start(&overlapped) && GetLastError() != ERROR_IO_PENDING) return false;
        if (GetOverlappedResult(handle, &overlapped, &count, TRUE)) return true;
        // Windows ends a transfer that reached its time limit with success and what it moved;
        // Wine reports the limit as an error.
        const DWORD error = GetLastError();
        count = static_cast<DWORD>(overlapped.InternalHigh);
        return error == WAIT_TIMEOUT || error == ERROR_TIMEOUT || error == ERROR_SEM_TIMEOUT;
    }

  private:
    const HANDLE event_;
    std::mutex mutex_;
};

bool sameLimits(const COMMTIMEOUTS& a, const COMMTIMEOUTS& b) {
    return a.ReadIntervalTimeout == b.ReadIntervalTimeout &&
           a.ReadTotalTimeoutMultiplier == b.ReadTotalTimeoutMultiplier &&
           a.ReadTotalTimeoutConstant == b.ReadTotalTimeoutConstant &&
           a.WriteTotalTimeoutMultiplier == b.WriteTotalTimeoutMultiplier &&
           a.WriteTotalTimeoutConstant == b.WriteTotalTimeoutConstant;
}

class Win32SerialPort final : public SerialPort {
  public:
    Win32SerialPort(HANDLE handle, const COMMTIMEOUTS& timeouts)
        : handle_(handle), own_(timeouts), applied_(timeouts) {}
    ~Win32SerialPort() override { close(); }

    bool getLineSettings(LineSettings& settings) override {
        InFlightCalls::Call call(calls_);
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!call.ok || !GetCommState(handle_, &dcb)) return false;
        settings.baudRate = dcb.BaudRate;
        settings.dataBits = dcb.ByteSize;
        settings.parity = dcb.Parity == ODDPARITY    ? Parity::kOdd
                          : dcb.Parity == EVENPARITY ? Parity::kEven
                                                     : Parity::kNone;
        settings.parityCheck = dcb.fParity != 0;
        settings.stopBits = dcb.StopBits == TWOSTOPBITS ? StopBits::kTwo : StopBits::kOne;
        settings.dtr =
            dcb.fDtrControl == DTR_CONTROL_ENABLE ? LineControl::kEnabled : LineControl::kDisabled;
        settings.rts =
            dcb.fRtsControl == RTS_CONTROL_ENABLE ? LineControl::kEnabled : LineControl::kDisabled;
        return true;
    }

    bool setLineSettings(const LineSettings& settings) override {
        InFlightCalls::Call call(calls_);
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!call.ok || settings.dataBits < 5 || settings.dataBits > 8 ||
            !GetCommState(handle_, &dcb)) {
            return false;
        }
        dcb.BaudRate = settings.baudRate;
        dcb.ByteSize = settings.dataBits;
        dcb.Parity = kParityCodes[static_cast<int>(settings.parity)];
        dcb.fParity = settings.parityCheck ? TRUE : FALSE;
        dcb.StopBits = settings.stopBits == StopBits::kTwo ? TWOSTOPBITS : ONESTOPBIT;
        dcb.fDtrControl =
            settings.dtr == LineControl::kEnabled ? DTR_CONTROL_ENABLE : DTR_CONTROL_DISABLE;
        dcb.fRtsControl =
            settings.rts == LineControl::kEnabled ? RTS_CONTROL_ENABLE : RTS_CONTROL_DISABLE;
        makeRaw(dcb);
        return SetCommState(handle_, &dcb) != 0;
    }

    bool getTimeouts(Timeouts& timeouts) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return false;
        std::lock_guard<std::mutex> lock(timeoutsMutex_);
        timeouts = {own_.ReadIntervalTimeout, own_.ReadTotalTimeoutMultiplier,
                    own_.ReadTotalTimeoutConstant, own_.WriteTotalTimeoutMultiplier,
                    own_.WriteTotalTimeoutConstant};
        return true;
    }

    bool setTimeouts(const Timeouts& timeouts) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return false;
        const COMMTIMEOUTS wanted{timeouts.readInterval, timeouts.readTotalMultiplier,
                                  timeouts.readTotalConstant, timeouts.writeTotalMultiplier,
                                  timeouts.writeTotalConstant};
        std::lock_guard<std::mutex> lock(timeoutsMutex_);
        if (!apply(wanted)) return false;
        own_ = wanted;
        return true;
    }

    void purge() override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return;
        PurgeComm(handle_, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        std::lock_guard<std::mutex> lock(mutex_);
        aheadBegin_ = aheadEnd_ = 0;
    }

    bool bytesWaiting(uint32_t& count) override {
        InFlightCalls::Call call(calls_);
        DWORD queued = 0;
        if (!call.ok || !driverQueue(queued)) return false;
        count = queued + aheadBytes();
        return true;
    }

    InputWait waitForInput(uint32_t timeoutMs) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return InputWait::kClosed;
        DWORD queued = 0;
        if (aheadBytes() > 0 || !driverQueue(queued) || queued > 0) return InputWait::kReady;
        if (timeoutMs == 0) return InputWait::kTimeout;
        // A read of one byte within timeoutMs in all: it ends as soon as a byte is there, and
        // the driver (and Wine's server) serve it without polling; the byte it brings joins the
        // read-ahead. Its limits stay on the port until a read that waits needs others: reads of
        // bytes queued already end at once under any, and putting the port's own back here
        // would cost a call into the system after every byte that ends a wait.
        uint8_t byte = 0;
        DWORD got = 0;
        const bool read = readInto(&byte, 1, got, waitLimits(timeoutMs));
        if (call.closing()) return InputWait::kClosed;
        if (!read) return InputWait::kReady;  // the next call tells what failed
        if (got == 0) return InputWait::kTimeout;
        std::lock_guard<std::mutex> lock(mutex_);
        readAhead_[0] = byte;
        aheadBegin_ = 0;
        aheadEnd_ = 1;
        return InputWait::kReady;
    }

    ReadResult readByte(uint8_t& byte) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok) return ReadResult::kError;
        if (takeReadAhead(byte)) return ReadResult::kByte;
        // All that is queued, or one byte within the port's own read timeouts when nothing is.
        DWORD queued = 0;
        if (!driverQueue(queued)) return ReadResult::kError;
        uint8_t chunk[kReadAheadBytes];
        DWORD got = 0;
        const bool read = queued > 0 ? readInto(chunk, std::min(queued, kReadAheadBytes), got)
                                     : readInto(chunk, 1, got, ownLimits());
        if (!read) return ReadResult::kError;
        // A read that close() cancelled can also end with nothing read and no error.
        if (got == 0) return call.closing() ? ReadResult::kError : ReadResult::kTimeout;
        byte = chunk[0];
        std::lock_guard<std::mutex> lock(mutex_);
        std::memcpy(readAhead_, chunk + 1, got - 1);
        aheadBegin_ = 0;
        aheadEnd_ = got - 1;
        return ReadResult::kByte;
    }

    bool write(const uint8_t* data, size_t size) override {
        InFlightCalls::Call call(calls_);
        if (!call.ok || size > MAXDWORD) return false;
        DWORD put = 0;
        return writes_.transfer(
                   handle_,
                   [&](OVERLAPPED* overlapped) {
                       return WriteFile(handle_, data, static_cast<DWORD>(size), nullptr,
                                        overlapped);
                   },
                   put) &&
               put == size;
    }

    bool hungUp() override {
        InFlightCalls::Call call(calls_);
        return !call.ok;
    }

    void close() override {
        // Cancelling ends a read or write another thread is blocked in; the line's time limits
        // would end it too, only later.
        if (calls_.close([this] { CancelIoEx(handle_, nullptr); })) CloseHandle(handle_);
    }

  private:
    // Bytes in the driver's receive queue; clears any pending line error.
    bool driverQueue(DWORD& queued) {
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(handle_, &errors, &status)) return false;
        queued = status.cbInQue;
        return true;
    }

    // Reads into buffer; with `limits`, the read starts under them (a read of queued bytes
    // needs none of its own).
    bool readInto(uint8_t* buffer, DWORD size, DWORD& got,
                  const std::optional<COMMTIMEOUTS>& limits = std::nullopt) {
        return reads_.transfer(
            handle_,
            [&](OVERLAPPED* overlapped) {
                if (limits) {
                    std::lock_guard<std::mutex> lock(timeoutsMutex_);
                    if (!apply(*limits)) return FALSE;
                    return ReadFile(handle_, buffer, size, nullptr, overlapped);
                }
                return ReadFile(handle_, buffer, size, nullptr, overlapped);
            },
            got);
    }

    // The port's own timeouts, under which a read waits for one byte.
    COMMTIMEOUTS ownLimits() {
        std::lock_guard<std::mutex> lock(timeoutsMutex_);
        return own_;
    }

    // The port's own write timeouts, with a read that waits timeoutMs for one byte.
    COMMTIMEOUTS waitLimits(uint32_t timeoutMs) {
        COMMTIMEOUTS limits = ownLimits();
        limits.ReadIntervalTimeout = 0;
        limits.ReadTotalTimeoutMultiplier = 0;
        limits.ReadTotalTimeoutConstant = std::min<DWORD>(timeoutMs, MAXDWORD - 1);
        return limits;
    }

    // Puts `limits` on the device unless it has them already; under timeoutsMutex_.
    bool apply(const COMMTIMEOUTS& limits) {
        if (sameLimits(limits, applied_)) return true;
        COMMTIMEOUTS copy = limits;
        if (!SetCommTimeouts(handle_, &copy)) return false;
        applied_ = limits;
        return true;
    }

    uint32_t aheadBytes() {
        std::lock_guard<std::mutex> lock(mutex_);
        return static_cast<uint32_t>(aheadEnd_ - aheadBegin_);
    }

    bool takeReadAhead(uint8_t& byte) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (aheadBegin_ == aheadEnd_) return false;
        byte = readAhead_[aheadBegin_++];
        return true;
    }

    // No flow control, no character replacement, no stop on errors: bytes pass unchanged.
    static void makeRaw(DCB& dcb) {
        dcb.fBinary = TRUE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fTXContinueOnXoff = TRUE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        dcb.fErrorChar = FALSE;
        dcb.fNull = FALSE;
        dcb.fAbortOnError = FALSE;
    }

    HANDLE handle_;
    InFlightCalls calls_;
    Channel reads_;
    Channel writes_;
    std::mutex timeoutsMutex_;
    COMMTIMEOUTS own_;      // what setTimeouts asked for; guarded by timeoutsMutex_
    COMMTIMEOUTS applied_;  // what the device has; guarded by timeoutsMutex_
    std::mutex mutex_;      // guards the read-ahead
    // Received bytes already taken from the driver, not yet read; guarded by mutex_.
    uint8_t readAhead_[kReadAheadBytes];
    DWORD aheadBegin_ = 0;
    DWORD aheadEnd_ = 0;
};

OpenFailure failureFor(DWORD error) {
    switch (error) {
        case ERROR_ACCESS_DENIED:  // a COM port is opened for exclusive use by its holder
        case ERROR_SHARING_VIOLATION:
            return OpenFailure::kInUse;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_NETPATH:
        case ERROR_INVALID_NAME:
            return OpenFailure::kNoSuchDevice;
        default:
            return OpenFailure::kOther;
    }
}

}  // namespace

OpenResult openSerialPort(const std::string& comName) {
    // No sharing: the port is for this program's use alone. A handle is not inherited by
    // programs started later.
    const HANDLE handle = CreateFileA(comName.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return OpenResult{nullptr, failureFor(GetLastError())};
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    COMMTIMEOUTS timeouts{};
    if (GetFileType(handle) != FILE_TYPE_CHAR || !GetCommState(handle, &dcb) ||
        !GetCommTimeouts(handle, &timeouts)) {
        CloseHandle(handle);
        return OpenResult{nullptr, OpenFailure::kNoSuchDevice};
    }
    return OpenResult{std::make_unique<Win32SerialPort>(handle, timeouts), OpenFailure::kNone};
}

}  // namespace qhn::serial
