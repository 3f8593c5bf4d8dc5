/*
 * Builds fault rules, each tying a command to one kind of fault and setting the value that kind
 * needs. The other fields keep their FaultRule defaults. shapeReply carries out the kinds that
 * alter a reply.
 */
#include <utility>

#include "mcu_bootloader_sim/fault_rule.h"

namespace qhn::mcu_sim::faults {

namespace {

FaultRule rule(CommandId command, FaultKind kind) {
    FaultRule made;
    made.command = command;
    made.kind = kind;
    return made;
}

FaultRule withBytes(CommandId command, FaultKind kind, std::vector<uint8_t> bytes) {
    FaultRule made = rule(command, kind);
    made.bytes = std::move(bytes);
    return made;
}

}  // namespace

FaultRule noReply(CommandId command) { return rule(command, FaultKind::kNoReply); }

// Delays add up when several late-reply rules hit the same request.
FaultRule lateReply(CommandId command, uint32_t delayMs) {
    FaultRule made = rule(command, FaultKind::kLateReply);
    made.delayMs = delayMs;
    return made;
}

FaultRule replyPayload(CommandId command, std::vector<uint8_t> payload) {
    return withBytes(command, FaultKind::kReplyPayload, std::move(payload));
}

FaultRule replyStatus(CommandId command, uint8_t status) {
    FaultRule made = rule(command, FaultKind::kReplyStatus);
    made.status = status;
    return made;
}

FaultRule badCrc(CommandId command) { return rule(command, FaultKind::kBadCrc); }

FaultRule noiseBefore(CommandId command, std::vector<uint8_t> noise) {
    return withBytes(command, FaultKind::kNoiseBefore, std::move(noise));
}

// The offset counts data bytes behind the four-byte read status: offset 0 changes payload byte 4.
FaultRule corruptReadBack(uint32_t offset) {
    FaultRule made = rule(kFlashRead, FaultKind::kCorruptReadBack);
    made.offset = offset;
    return made;
}

// The body includes target, class and command, and is still escaped and given a CRC.
FaultRule replyBody(CommandId command, std::vector<uint8_t> body) {
    return withBytes(command, FaultKind::kReplyBody, std::move(body));
}

// These bytes replace the finished frame, with no framing added.
FaultRule replyRaw(CommandId command, std::vector<uint8_t> bytes) {
    return withBytes(command, FaultKind::kReplyRaw, std::move(bytes));
}

FaultRule hangUpAfterWrites(uint32_t writes) {
    return rule(kFlashWrite, FaultKind::kHangUp).after(writes);
}

}  // namespace qhn::mcu_sim::faults
