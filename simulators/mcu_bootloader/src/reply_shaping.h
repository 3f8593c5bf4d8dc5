#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "mcu_bootloader_sim/fault_rule.h"

namespace qhn::mcu_sim {

// What goes back on the line for one request.
struct ShapedReply {
    bool send = false;
    std::chrono::milliseconds delay{0};
    std::vector<uint8_t> bytes;
};

// Frames the device's reply payload (none when the device does not answer) as body
// target 3, class, command, payload, then applies the faults to it.
ShapedReply shapeReply(mcu::CommandId command, std::optional<std::vector<uint8_t>> payload,
                       const std::vector<FaultRule>& faults);

bool hasFault(const std::vector<FaultRule>& faults, FaultKind kind);

}  // namespace qhn::mcu_sim
