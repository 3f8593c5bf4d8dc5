#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "mcu_bootloader_sim/command_id.h"

namespace qhn::mcu_sim {

// The bootloader's side of the command set: flash, update mode, guard word, finish seal and
// reboots. Not thread-safe; the simulator guards it.
class EmulatedDevice {
  public:
    explicit EmulatedDevice(uint32_t flashSize);

    // Carries out one request and returns its reply payload, or nothing when the request is
    // not answered (an unknown command, or a flash read without address and length).
    std::optional<std::vector<uint8_t>> handle(CommandId command,
                                               const std::vector<uint8_t>& payload);

    const std::vector<uint8_t>& flash() const { return flash_; }
    uint8_t mode() const { return mode_; }
    void setMode(uint8_t mode) { mode_ = mode; }
    uint32_t rebootCount() const { return rebootCount_; }
    bool finished() const { return finished_; }

  private:
    using Payload = std::vector<uint8_t>;
    using Handler = std::optional<Payload> (EmulatedDevice::*)(const Payload&);
    struct Route {
        CommandId command;
        Handler handler;
    };
    static const Route kRoutes[];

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

    std::vector<uint8_t> flash_;
    uint8_t mode_ = 0;
    bool guardAccepted_ = false;
    bool finished_ = false;
    uint32_t rebootCount_ = 0;
};

}  // namespace qhn::mcu_sim
