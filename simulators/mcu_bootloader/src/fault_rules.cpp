#include <utility>

#include "mcu_bootloader_sim/fault_rule.h"

namespace qhn::mcu_sim::faults {

namespace {

FaultRule rule(mcu::CommandId command, FaultKind kind) {
    FaultRule made;
    made.command = command;
    made.kind = kind;
    return made;
}

FaultRule withBytes(mcu::CommandId command, FaultKind kind, std::vector<uint8_t> bytes) {
    FaultRule made = rule(command, kind);
    made.bytes = std::move(bytes);
    return made;
}

}  // namespace

FaultRule noReply(mcu::CommandId command) { return rule(command, FaultKind::kNoReply); }

FaultRule lateReply(mcu::CommandId command, uint32_t delayMs) {
    FaultRule made = rule(command, FaultKind::kLateReply);
    made.delayMs = delayMs;
    return made;
}

FaultRule replyPayload(mcu::CommandId command, std::vector<uint8_t> payload) {
    return withBytes(command, FaultKind::kReplyPayload, std::move(payload));
}

FaultRule replyStatus(mcu::CommandId command, uint8_t status) {
    FaultRule made = rule(command, FaultKind::kReplyStatus);
    made.status = status;
    return made;
}

FaultRule badCrc(mcu::CommandId command) { return rule(command, FaultKind::kBadCrc); }

FaultRule noiseBefore(mcu::CommandId command, std::vector<uint8_t> noise) {
    return withBytes(command, FaultKind::kNoiseBefore, std::move(noise));
}

FaultRule corruptReadBack(uint32_t offset) {
    FaultRule made = rule(mcu::Command::kFlashRead, FaultKind::kCorruptReadBack);
    made.offset = offset;
    return made;
}

FaultRule replyBody(mcu::CommandId command, std::vector<uint8_t> body) {
    return withBytes(command, FaultKind::kReplyBody, std::move(body));
}

FaultRule replyRaw(mcu::CommandId command, std::vector<uint8_t> bytes) {
    return withBytes(command, FaultKind::kReplyRaw, std::move(bytes));
}

FaultRule hangUpAfterWrites(uint32_t writes) {
    return rule(mcu::Command::kFlashWrite, FaultKind::kHangUp).after(writes);
}

}  // namespace qhn::mcu_sim::faults
