#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "mcu_bootloader_sim/fault_rule.h"
#include "mcu_protocol/command_table.h"

namespace qhn::soak {

using Random = std::mt19937_64;

// Requests of one command a full update-and-check cycle sends, in the order they go out.
struct CommandRequests {
    mcu::Command command;
    uint32_t count = 0;
};

// A fault or a burst of line noise aimed at one request of a cycle: the `index`-th request of
// its command.
struct PlannedFault {
    mcu_sim::FaultRule rule;
    uint32_t index = 0;
    bool noise = false;  // line noise rather than a misbehaving bootloader
};

struct DiceSettings {
    double faultRate = 0;  // chance that a request meets a fault
    double noiseRate = 0;  // chance that a reply is preceded by random bytes
    uint32_t replyMs = 0;  // the library's reply wait, to pick late replies around it
};

// Rolls, for every request of a cycle, whether it meets a fault (of a random kind) or line
// noise. Every rule is limited to its one request.
std::vector<PlannedFault> rollFaults(const std::vector<CommandRequests>& requests,
                                     const DiceSettings& settings, Random& random);

}  // namespace qhn::soak
