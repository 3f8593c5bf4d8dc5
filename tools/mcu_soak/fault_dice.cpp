/*
 * Plans what goes wrong in one cycle by walking the expected requests and rolling twice for each,
 * once for a fault and once for line noise, so a request can get both. The results are rules for
 * the bootloader simulator, each tied to a request by its position among those of the same
 * command, counted from zero. All draws come from the caller's generator, so adding, dropping or
 * reordering one changes the rest of the plan for a given seed.
 */
#include "fault_dice.h"

namespace qhn::soak {

namespace {

namespace faults = mcu_sim::faults;

constexpr size_t kMaxNoiseBytes = 24;
constexpr uint32_t kFlashReadDataBytes = 1024;

// Gives 1 to maxCount bytes, never none, so maxCount must be at least 1. The bytes are drawn as
// int because the standard distribution does not support 8-bit types.
std::vector<uint8_t> randomBytes(Random& random, size_t maxCount) {
    std::uniform_int_distribution<size_t> count(1, maxCount);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<uint8_t> bytes(count(random));
    for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(random));
    return bytes;
}

mcu_sim::FaultRule randomFault(mcu::Command command, const DiceSettings& settings, Random& random) {
    // A corrupted read-back only makes sense for a flash read; the other kinds for any command.
    const int kinds = command == mcu::Command::kFlashRead ? 8 : 7;
    // Both ends of the range are included: a flash read rolls 0 to 7, any other command 0 to 6,
    // which cannot reach the default branch.
    switch (std::uniform_int_distribution<int>(0, kinds - 1)(random)) {
        case 0:
            return faults::noReply(command);
        // With a replyMs of 200 the delay is between 100 and 400 ms.
        case 1:
            // Sometimes just in time, sometimes too late for the waiting caller.
            return faults::lateReply(
                command, std::uniform_int_distribution<uint32_t>(settings.replyMs / 2,
                                                                 settings.replyMs * 2)(random));
        case 2:
            return faults::replyStatus(
                command, static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 255)(random)));
        case 3:
            return faults::badCrc(command);
        case 4:
            return faults::replyPayload(command, randomBytes(random, 8));
        case 5:
            return faults::replyRaw(command, randomBytes(random, kMaxNoiseBytes));
        case 6: {
            mcu_sim::FaultRule hangUp;
            hangUp.command = command;
            hangUp.kind = mcu_sim::FaultKind::kHangUp;
            return hangUp;
        }
        default:
            return faults::corruptReadBack(
                std::uniform_int_distribution<uint32_t>(0, kFlashReadDataBytes - 1)(random));
    }
}

}  // namespace

std::vector<PlannedFault> rollFaults(const std::vector<CommandRequests>& requests,
                                     const DiceSettings& settings, Random& random) {
    std::bernoulli_distribution faulty(settings.faultRate);
    std::bernoulli_distribution noisy(settings.noiseRate);
    std::vector<PlannedFault> planned;
    for (const CommandRequests& group : requests) {
        for (uint32_t index = 0; index < group.count; ++index) {
            // The rule lets `index` requests of its command pass and then acts once: index 2 hits
            // the third.
            if (faulty(random)) {
                planned.push_back(
                    {randomFault(group.command, settings, random).after(index).next(1), index,
                     false});
            }
            if (noisy(random)) {
                planned.push_back({mcu_sim::faults::noiseBefore(group.command,
                                                                randomBytes(random, kMaxNoiseBytes))
                                       .after(index)
                                       .next(1),
                                   index, true});
            }
        }
    }
    return planned;
}

}  // namespace qhn::soak
