#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace qhn::serial {

enum class Parity { kNone, kOdd, kEven };
enum class StopBits { kOne, kTwo };
enum class LineControl { kDisabled, kEnabled };

struct LineSettings {
    uint32_t baudRate = 9600;
    uint8_t dataBits = 8;
    Parity parity = Parity::kNone;
    bool parityCheck = false;
    StopBits stopBits = StopBits::kOne;
    LineControl dtr = LineControl::kDisabled;
    LineControl rts = LineControl::kDisabled;
};

// Read and write time limits in milliseconds, with the meaning of a COM port's timeouts: a read
// of n bytes waits at most readTotalMultiplier * n + readTotalConstant in all and at most
// readInterval between two bytes; a write of n bytes waits at most
// writeTotalMultiplier * n + writeTotalConstant (0 and 0 mean no limit).
struct Timeouts {
    uint32_t readInterval = 0;
    uint32_t readTotalMultiplier = 0;
    uint32_t readTotalConstant = 0;
    uint32_t writeTotalMultiplier = 0;
    uint32_t writeTotalConstant = 0;
};

// kError: the device failed or hung up (an adapter pulled out, the far end of a pseudo-terminal
// closed), or the port was closed.
enum class ReadResult { kByte, kTimeout, kError };

// What waitForInput() saw: received bytes or a hang-up (the next bytesWaiting() or readByte()
// tells which), the time limit, or close().
enum class InputWait { kReady, kTimeout, kClosed };

// One open serial device, always binary (raw) and opened for exclusive use.
// close() may be called from any thread while another thread is inside readByte(),
// bytesWaiting() or waitForInput(): the blocked call returns kError/false/kClosed at once and the
// device is released when close() returns. Every call after close() fails.
class SerialPort {
  public:
    virtual ~SerialPort() = default;

    virtual bool getLineSettings(LineSettings& settings) = 0;
    virtual bool setLineSettings(const LineSettings& settings) = 0;
    virtual bool getTimeouts(Timeouts& timeouts) = 0;
    virtual bool setTimeouts(const Timeouts& timeouts) = 0;
    // Discards what is queued in both directions.
    virtual void purge() = 0;
    // Number of received bytes waiting to be read; clears any pending line error. False once
    // the line has hung up and nothing it received before is left.
    virtual bool bytesWaiting(uint32_t& count) = 0;
    // Sleeps until received bytes are waiting, the line hangs up or close() is called, but no
    // longer than timeoutMs; returns at once when bytes are waiting already. Takes nothing from
    // the line, and costs no processor time while it waits.
    virtual InputWait waitForInput(uint32_t timeoutMs) = 0;
    // Reads one byte, waiting no longer than the read timeouts allow for one byte.
    virtual ReadResult readByte(uint8_t& byte) = 0;
    // Writes the whole buffer within the write timeouts; false on error or timeout.
    virtual bool write(const uint8_t* data, size_t size) = 0;
    virtual void close() = 0;
    // True once the line has hung up or the port was closed: nothing will arrive any more, so
    // a reader can stop polling. A port that cannot hang up keeps this default.
    virtual bool hungUp() { return false; }
};

enum class OpenFailure { kNone, kNoSuchDevice, kInUse, kOther };

struct OpenResult {
    std::unique_ptr<SerialPort> port;  // null when opening failed
    OpenFailure failure = OpenFailure::kNone;
};

// Opens the device behind a COM name ("COM5" or "\\.\COM5"): on Windows the name itself, on
// Linux the device devicePathForComName maps it to; close-on-exec. Tells a device that is missing
// apart from one that another program holds.
OpenResult openSerialPort(const std::string& comName);

#ifndef _WIN32
// Maps a COM name to a device path: "COMn" to the path in the environment variable QHN_COMn
// when set, else /dev/ttyS(n-1); the device-namespace form "\\.\COMn" to /dev/COMn.
// Any other name is returned unchanged.
std::string devicePathForComName(const std::string& comName);
#endif

}  // namespace qhn::serial
