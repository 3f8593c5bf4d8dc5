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

    // Returns a FrameStatus. On kFrameOk `frame` is valid; its payload points into this reader's
    // buffer and stays valid until the next call. kFrameNoPort also when the port fails (a
    // pulled adapter, a hung-up line): the run ends at once, without the 1 ms pause that
    // follows an empty read, and the partial frame is lost.
    int32_t read(serial::SerialPort* port, const RunFlag& running, FrameFields& frame);

  private:
    enum class Pull { kByte, kNothing, kPortFailed };

    // One read attempt; after one that brought nothing, sleeps 1 ms.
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
