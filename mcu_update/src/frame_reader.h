#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "mcu_protocol/frame_codec.h"
#include "run_flag.h"
#include "serial/serial_port.h"

namespace qhn::mcu {

using SleepFunction = std::function<void(uint32_t ms)>;

// Takes one frame from a serial port: hunts for the start byte, collects the escaped body up to
// the end byte, then unescapes and checks it with the pure codec. Writes the CRC and decoding
// trace lines on standard output. Owns its fixed receive buffers, so one reader serves one
// thread.
class FrameReader {
  public:
    explicit FrameReader(SleepFunction sleep);

    // Longest sleep of read() on an idle line. Bytes, a hang-up and closing the port end it
    // at once, so it only bounds the wait of a port that cannot tell.
    static constexpr uint32_t kIdleWaitMs = 1000;

    // Returns a FrameStatus. On kFrameOk `frame` is valid; its payload points into this reader's
    // buffer and stays valid until the next call. With nothing received it sleeps until bytes
    // arrive (then kFrameNothing, and the next call takes them). kFrameNoPort also when the port
    // fails or is closed (a pulled adapter, a hung-up line, a disconnect): the run ends at once,
    // without the 1 ms pause that follows a read that timed out, and the partial frame is lost.
    int32_t read(serial::SerialPort* port, const RunFlag& running, FrameFields& frame);

  private:
    enum class Pull { kByte, kNothing, kPortFailed };

    // One read attempt; after one that timed out, sleeps 1 ms.
    Pull pull(serial::SerialPort& port, uint8_t& byte);
    int32_t huntStart(serial::SerialPort& port, const RunFlag& running);
    int32_t collectBody(serial::SerialPort& port, const RunFlag& running, size_t& count);

    SleepFunction sleep_;
    // Separate allocations of exactly kMaxBodyBytes each, so that a memory checker sees a
    // write past the end of either one.
    std::unique_ptr<uint8_t[]> collected_;
    std::unique_ptr<uint8_t[]> decoded_;
};

}  // namespace qhn::mcu
