#pragma once

#include <cstdint>
#include <functional>

#include "frame_codec.h"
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
    explicit FrameReader(SleepFunction sleep) : sleep_(std::move(sleep)) {}

    // Returns a FrameStatus. On kFrameOk `frame` is valid; its payload points into this reader's
    // buffer and stays valid until the next call.
    int32_t read(serial::SerialPort* port, const RunFlag& running, FrameFields& frame);

  private:
    // One read attempt; false (after a 1 ms sleep) when it brought no byte.
    bool readOne(serial::SerialPort& port, uint8_t& byte);
    bool huntStart(serial::SerialPort& port, const RunFlag& running);
    int32_t collectBody(serial::SerialPort& port, const RunFlag& running, size_t& count);

    SleepFunction sleep_;
    uint8_t collected_[kMaxBodyBytes];
    uint8_t decoded_[kMaxBodyBytes];
};

}  // namespace qhn::mcu
