#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mcu_protocol/command_table.h"

namespace qhn::mcu_sim {

constexpr uint32_t kFlashBase = 0x08000000;
constexpr uint32_t kDefaultFlashSize = 512 * 1024;

// The guard word and finish pattern the update library was built with.
std::string buildGuardWord();
std::string buildFinishPattern();

// What a device expects: its flash size and the payloads of the guard-word and finish commands.
struct DeviceSettings {
    uint32_t flashSize = kDefaultFlashSize;
    std::string guardWord = buildGuardWord();
    std::string finishPattern = buildFinishPattern();
};

// The bootloader's side of the command set: flash, update mode, guard word, finish seal and
// reboots. The one model of the MCU behind both the pseudo-terminal simulator and the
// in-process test double. Not thread-safe; its owner guards it.
class EmulatedDevice {
  public:
    explicit EmulatedDevice(DeviceSettings settings);

    // Carries out one request and returns its reply payload, or nothing when the request is
    // not answered (an unknown command, or a flash read without address and length).
    std::optional<std::vector<uint8_t>> handle(mcu::CommandId id,
                                               const std::vector<uint8_t>& payload);

    const std::vector<uint8_t>& flash() const { return flash_; }
    uint8_t mode() const { return mode_; }
    void setMode(uint8_t mode) { mode_ = mode; }
    uint32_t rebootCount() const { return rebootCount_; }
    bool finished() const { return finished_; }
    // Changes one flash byte behind the bootloader's back (a cell that lost its charge).
    void setFlashByte(uint32_t address, uint8_t value);

  private:
    using Payload = std::vector<uint8_t>;

    std::optional<Payload> modeQuery(const Payload& request);
    std::optional<Payload> infoQuery(const Payload& request);
    std::optional<Payload> textQuery(const Payload& request);
    std::optional<Payload> flashRead(const Payload& request);
    std::optional<Payload> finishStatusQuery(const Payload& request);
    std::optional<Payload> enterUpdateMode(const Payload& request);
    std::optional<Payload> guardWord(const Payload& request);
    std::optional<Payload> flashErase(const Payload& request);
    std::optional<Payload> flashWrite(const Payload& request);
    std::optional<Payload> finish(const Payload& request);
    std::optional<Payload> reboot(const Payload& request);

    bool inUpdateMode() const { return mode_ == 1; }
    bool inFlash(uint32_t address, uint32_t length) const;

    DeviceSettings settings_;
    std::vector<uint8_t> flash_;
    uint8_t mode_ = 0;
    bool guardAccepted_ = false;
    bool finished_ = false;
    uint32_t rebootCount_ = 0;
};

}  // namespace qhn::mcu_sim
