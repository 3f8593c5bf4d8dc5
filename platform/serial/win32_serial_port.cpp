#include <windows.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "serial/serial_port.h"

namespace qhn::serial {

namespace {

constexpr BYTE kParityCodes[] = {NOPARITY, ODDPARITY, EVENPARITY};  // in Parity's order

// Most bytes one read takes from the driver's queue. Every ReadFile is a system call, and under
// Wine a slow one (longer than a byte lasts on the wire at 115200 baud), so a single-byte read
// takes along what is queued already and serves the following single-byte reads from there.
constexpr DWORD kReadAheadBytes = 512;

class Win32SerialPort final : public SerialPort {
  public:
    explicit Win32SerialPort(HANDLE handle) : handle_(handle) {}
    ~Win32SerialPort() override { close(); }

    bool getLineSettings(LineSettings& settings) override {
        Use use(*this);
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!use.ok || !GetCommState(handle_, &dcb)) return false;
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
        Use use(*this);
        DCB dcb{};
        dcb.DCBlength = sizeof dcb;
        if (!use.ok || settings.dataBits < 5 || settings.dataBits > 8 ||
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
        Use use(*this);
        COMMTIMEOUTS system{};
        if (!use.ok || !GetCommTimeouts(handle_, &system)) return false;
        timeouts = {system.ReadIntervalTimeout, system.ReadTotalTimeoutMultiplier,
                    system.ReadTotalTimeoutConstant, system.WriteTotalTimeoutMultiplier,
                    system.WriteTotalTimeoutConstant};
        return true;
    }

    bool setTimeouts(const Timeouts& timeouts) override {
        Use use(*this);
        COMMTIMEOUTS system{timeouts.readInterval, timeouts.readTotalMultiplier,
                            timeouts.readTotalConstant, timeouts.writeTotalMultiplier,
                            timeouts.writeTotalConstant};
        return use.ok && SetCommTimeouts(handle_, &system) != 0;
    }

    void purge() override {
        Use use(*this);
        if (!use.ok) return;
        PurgeComm(handle_, PURGE_RXABORT | PURGE_RXCLEAR | PURGE_TXABORT | PURGE_TXCLEAR);
        std::lock_guard<std::mutex> lock(mutex_);
        aheadBegin_ = aheadEnd_ = 0;
    }

    bool bytesWaiting(uint32_t& count) override {
        Use use(*this);
        DWORD queued = 0;
        if (!use.ok || !driverQueue(queued)) return false;
        std::lock_guard<std::mutex> lock(mutex_);
        count = queued + static_cast<uint32_t>(aheadEnd_ - aheadBegin_);
        return true;
    }

    ReadResult readByte(uint8_t& byte) override {
        Use use(*this);
        if (!use.ok) return ReadResult::kError;
        if (takeReadAhead(byte)) return ReadResult::kByte;
        // All that is queued, or one byte within the read timeouts when nothing is.
        DWORD queued = 0;
        if (!driverQueue(queued)) return ReadResult::kError;
        uint8_t chunk[kReadAheadBytes];
        DWORD got = 0;
        if (!ReadFile(handle_, chunk, std::clamp<DWORD>(queued, 1, kReadAheadBytes), &got,
                      nullptr)) {
            return ReadResult::kError;
        }
        // A read that close() cancelled can also end with nothing read and no error.
        if (got == 0) return use.closing() ? ReadResult::kError : ReadResult::kTimeout;
        byte = chunk[0];
        std::lock_guard<std::mutex> lock(mutex_);
        std::memcpy(readAhead_, chunk + 1, got - 1);
        aheadBegin_ = 0;
        aheadEnd_ = got - 1;
        return ReadResult::kByte;
    }

    bool write(const uint8_t* data, size_t size) override {
        Use use(*this);
        if (!use.ok || size > MAXDWORD) return false;
        DWORD put = 0;
        return WriteFile(handle_, data, static_cast<DWORD>(size), &put, nullptr) && put == size;
    }

    bool hungUp() override {
        Use use(*this);
        return !use.ok;
    }

    void close() override {
        std::unique_lock<std::mutex> lock(mutex_);
        if (closed_) return;
        closed_ = true;
        // Ends a read or write another thread is blocked in; the line's time limits would end
        // it too, only later.
        CancelIoEx(handle_, nullptr);
        idle_.wait(lock, [this] { return users_ == 0; });
        CloseHandle(handle_);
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

    // Counts the calls inside the device so that close() can wait for them to leave.
    struct Use {
        explicit Use(Win32SerialPort& port) : port_(port) {
            std::lock_guard<std::mutex> lock(port_.mutex_);
            ok = !port_.closed_;
            ++port_.users_;
        }
        ~Use() {
            std::lock_guard<std::mutex> lock(port_.mutex_);
            if (--port_.users_ == 0) port_.idle_.notify_all();
        }
        bool closing() {
            std::lock_guard<std::mutex> lock(port_.mutex_);
            return port_.closed_;
        }
        Win32SerialPort& port_;
        bool ok = false;
    };

    HANDLE handle_;
    std::mutex mutex_;
    std::condition_variable idle_;
    int users_ = 0;
    bool closed_ = false;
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
                                      OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return OpenResult{nullptr, failureFor(GetLastError())};
    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    if (GetFileType(handle) != FILE_TYPE_CHAR || !GetCommState(handle, &dcb)) {
        CloseHandle(handle);
        return OpenResult{nullptr, OpenFailure::kNoSuchDevice};
    }
    return OpenResult{std::make_unique<Win32SerialPort>(handle), OpenFailure::kNone};
}

}  // namespace qhn::serial
