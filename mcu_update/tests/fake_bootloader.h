#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "fake_serial_port.h"
#include "mcu_bootloader_sim/emulated_device.h"

namespace qhn::mcu::test {

// A request or reply frame taken apart: class, command and payload after a good CRC.
struct DecodedFrame {
    uint8_t target = 0;
    uint8_t frameClass = 0;
    uint8_t command = 0;
    Bytes payload;
};

// Unescapes and checks a whole frame (start and end bytes included).
std::optional<DecodedFrame> decodeFrame(const Bytes& frame);

// The reply frame the bootloader sends for a payload.
Bytes replyFrame(uint8_t frameClass, uint8_t command, const Bytes& payload);

// An in-process bootloader on a fake serial device: answers each request at once on the
// writer's thread from the same emulated device that the pseudo-terminal simulator serves, and
// logs every request. Scripted replies replace the device's answer for single requests (the
// device does not see those requests). Thread-safe.
class FakeBootloader {
  public:
    explicit FakeBootloader(std::shared_ptr<FakeSerialDevice> device);
    ~FakeBootloader() { device_->onWrite(nullptr); }
    FakeBootloader(const FakeBootloader&) = delete;
    FakeBootloader& operator=(const FakeBootloader&) = delete;

    // The payload of the next reply to (class, command), or no reply at all with nullopt.
    // Queued per command, used once each.
    void script(uint8_t frameClass, uint8_t command, std::optional<Bytes> reply);
    void setMode(uint8_t mode);

    std::vector<DecodedFrame> requests() const;
    void clearRequests();
    // Flash bytes, 0xFF once erased; addresses outside the flash are not allowed.
    Bytes flash(uint32_t address, size_t length) const;
    void setFlashByte(uint32_t address, uint8_t value);

  private:
    void answer(const Bytes& frame);

    std::shared_ptr<FakeSerialDevice> device_;
    mutable std::mutex mutex_;
    std::vector<DecodedFrame> requests_;
    std::map<std::pair<uint8_t, uint8_t>, std::vector<std::optional<Bytes>>> scripted_;
    mcu_sim::EmulatedDevice mcu_;
};

}  // namespace qhn::mcu::test
