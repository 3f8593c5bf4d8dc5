#include "reply_shaping.h"

#include "mcu_protocol/command_table.h"
#include "mcu_protocol/crc8.h"
#include "mcu_protocol/frame_codec.h"

namespace qhn::mcu_sim {

namespace {

// Applies matching rules in list order: for replacements the last one wins, while noise and delays
// accumulate.
template <typename Apply>
void forEach(const std::vector<FaultRule>& faults, FaultKind kind, Apply apply) {
    for (const FaultRule& fault : faults) {
        if (fault.kind == kind) apply(fault);
    }
}

// The frame of `body` with its CRC replaced by a wrong byte that needs no escaping.
std::vector<uint8_t> frameWithWrongCrc(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> frame = mcu::encodeFrame(body);
    const uint8_t crc = mcu::crc8(body.data(), body.size());
    // The CRC is the last unit before the end byte: one byte, or the escape byte and a value.
    // An escape byte is never otherwise the second-last byte, since values 0..3 follow it.
    frame.pop_back();
    frame.pop_back();
    // After two pops the end byte and the CRC value are gone; an escape byte now at the back
    // belonged to that CRC.
    if (frame.back() == mcu::kEscape) frame.pop_back();
    // Differs from the true CRC in both cases: 0x5A becomes 0x00, and 0x00 becomes 0x01.
    frame.push_back(crc == 0x00 ? 0x01 : 0x00);
    frame.push_back(mcu::kFrameEnd);
    return frame;
}

}  // namespace

bool hasFault(const std::vector<FaultRule>& faults, FaultKind kind) {
    for (const FaultRule& fault : faults) {
        if (fault.kind == kind) return true;
    }
    return false;
}

ShapedReply shapeReply(mcu::CommandId command, std::optional<std::vector<uint8_t>> payload,
                       const std::vector<FaultRule>& faults) {
    forEach(faults, FaultKind::kReplyPayload, [&](const FaultRule& f) { payload = f.bytes; });
    forEach(faults, FaultKind::kReplyStatus,
            [&](const FaultRule& f) { payload = std::vector<uint8_t>{f.status}; });
    forEach(faults, FaultKind::kCorruptReadBack, [&](const FaultRule& f) {
        const size_t at = mcu::kFlashReadWordBytes + f.offset;
        if (payload && at < payload->size()) (*payload)[at] ^= 0xFF;
    });

    std::optional<std::vector<uint8_t>> body;
    if (payload) {
        body = std::vector<uint8_t>{mcu::kTarget, command.frameClass, command.command};
        body->insert(body->end(), payload->begin(), payload->end());
    }
    forEach(faults, FaultKind::kReplyBody, [&](const FaultRule& f) { body = f.bytes; });

    std::optional<std::vector<uint8_t>> frame;
    if (body) {
        frame = hasFault(faults, FaultKind::kBadCrc) ? frameWithWrongCrc(*body)
                                                     : mcu::encodeFrame(*body);
    }
    forEach(faults, FaultKind::kReplyRaw, [&](const FaultRule& f) { frame = f.bytes; });

    ShapedReply reply;
    reply.send = frame.has_value() && !hasFault(faults, FaultKind::kNoReply);
    if (!reply.send) return reply;
    forEach(faults, FaultKind::kNoiseBefore, [&](const FaultRule& f) {
        reply.bytes.insert(reply.bytes.end(), f.bytes.begin(), f.bytes.end());
    });
    reply.bytes.insert(reply.bytes.end(), frame->begin(), frame->end());
    forEach(faults, FaultKind::kLateReply,
            [&](const FaultRule& f) { reply.delay += std::chrono::milliseconds(f.delayMs); });
    return reply;
}

}  // namespace qhn::mcu_sim
