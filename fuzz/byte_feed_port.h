#pragma once

#include <cstddef>
#include <cstdint>

#include "run_flag.h"
#include "serial/serial_port.h"

namespace qhn::fuzz {

// A serial port whose input is a fixed byte string. Once every byte has been read it lowers the
// running flag, as a disconnect would, so a frame reader waiting for more returns.
class ByteFeedPort : public serial::SerialPort {
  public:
    ByteFeedPort(const uint8_t* data, size_t size, mcu::RunFlag& running)
        : data_(data), size_(size), running_(running) {}

    bool exhausted() const { return position_ == size_; }

    bool getLineSettings(serial::LineSettings&) override { return true; }
    bool setLineSettings(const serial::LineSettings&) override { return true; }
    bool getTimeouts(serial::Timeouts&) override { return true; }
    bool setTimeouts(const serial::Timeouts&) override { return true; }
    void purge() override {}
    bool bytesWaiting(uint32_t& count) override {
        count = static_cast<uint32_t>(size_ - position_);
        return true;
    }
    serial::InputWait waitForInput(uint32_t) override {
        return exhausted() ? serial::InputWait::kTimeout : serial::InputWait::kReady;
    }
    serial::ReadResult readByte(uint8_t& byte) override {
        if (exhausted()) {
            running_.stop();
            return serial::ReadResult::kTimeout;
        }
        byte = data_[position_++];
        return serial::ReadResult::kByte;
    }
    bool write(const uint8_t*, size_t) override { return true; }
    void close() override {}

  private:
    const uint8_t* data_;
    size_t size_;
    size_t position_ = 0;
    mcu::RunFlag& running_;
};

}  // namespace qhn::fuzz
