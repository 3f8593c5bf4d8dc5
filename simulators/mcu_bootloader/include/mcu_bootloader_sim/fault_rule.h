#pragma once

#include <cstdint>
#include <vector>

#include "mcu_protocol/command_table.h"

namespace qhn::mcu_sim {

enum class FaultKind {
    kNoReply,          // the request is carried out but not answered
    kLateReply,        // the reply leaves delayMs late
    kReplyPayload,     // the reply carries `bytes` as its payload
    kReplyStatus,      // the reply payload is the single byte `status`
    kBadCrc,           // the reply frame carries a wrong CRC byte
    kNoiseBefore,      // `bytes` are written just before the reply frame
    kCorruptReadBack,  // data byte `offset` of a flash-read reply is inverted
    kReplyBody,        // the reply is a well-formed frame around `bytes` as its whole body
    kReplyRaw,         // `bytes` are written in place of the reply frame
    kHangUp,           // the line hangs up instead of answering; nothing is answered afterwards
};

// Applies to every matching request.
constexpr int kEveryMatch = -1;

// One injected fault for requests of one command. Faults change only what goes back on the
// line: the device carries the request out as usual, except when the line hangs up on it.
// Several rules matching the same request all apply.
struct FaultRule {
    mcu::CommandId command;
    FaultKind kind = FaultKind::kNoReply;
    int times = kEveryMatch;     // matching requests it applies to, or kEveryMatch
    uint32_t skip = 0;           // matching requests let through untouched before it applies
    uint32_t delayMs = 0;        // kLateReply
    uint8_t status = 0;          // kReplyStatus
    uint32_t offset = 0;         // kCorruptReadBack: offset in the data after the leading word
    std::vector<uint8_t> bytes;  // kReplyPayload, kNoiseBefore, kReplyBody, kReplyRaw

    // The same rule limited to the next n matching requests.
    FaultRule next(int n) const {
        FaultRule rule = *this;
        rule.times = n;
        return rule;
    }
    // The same rule, applied only after k matching requests have passed untouched.
    FaultRule after(uint32_t k) const {
        FaultRule rule = *this;
        rule.skip = k;
        return rule;
    }
};

namespace faults {

FaultRule noReply(mcu::CommandId command);
FaultRule lateReply(mcu::CommandId command, uint32_t delayMs);
FaultRule replyPayload(mcu::CommandId command, std::vector<uint8_t> payload);
FaultRule replyStatus(mcu::CommandId command, uint8_t status);
FaultRule badCrc(mcu::CommandId command);
FaultRule noiseBefore(mcu::CommandId command, std::vector<uint8_t> noise);
FaultRule corruptReadBack(uint32_t offset);
FaultRule replyBody(mcu::CommandId command, std::vector<uint8_t> body);
FaultRule replyRaw(mcu::CommandId command, std::vector<uint8_t> bytes);
// The line hangs up on the flash write that follows `writes` answered flash writes.
FaultRule hangUpAfterWrites(uint32_t writes);

}  // namespace faults

}  // namespace qhn::mcu_sim
