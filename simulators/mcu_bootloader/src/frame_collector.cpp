/*
 * Runs a small state machine, one byte per call, with its state kept between calls. A frame comes
 * back only on the end byte that completes a good one; a dropped frame and an unfinished one both
 * give nullopt.
 */
#include "frame_collector.h"

#include "mcu_protocol/frame_codec.h"

namespace qhn::mcu_sim {

std::optional<ReceivedFrame> FrameCollector::push(uint8_t byte,
                                                  std::chrono::steady_clock::time_point now) {
    if (byte == mcu::kFrameStart) {
        collecting_ = true;
        overflowed_ = false;
        collected_.clear();
        started_ = now;
        return std::nullopt;
    }
    if (!collecting_) return std::nullopt;
    if (byte != mcu::kFrameEnd) {
        if (collected_.size() < mcu::kMaxBodyBytes) {
            collected_.push_back(byte);
        } else {
            // The excess is swallowed, and the flag makes the end byte discard the frame instead
            // of checking a truncated body.
            overflowed_ = true;
        }
        return std::nullopt;
    }
    collecting_ = false;
    if (overflowed_) return std::nullopt;
    std::vector<uint8_t> decoded(collected_.size());
    const mcu::BodyCheck check =
        mcu::unescapeAndCheck(collected_.data(), collected_.size(), decoded.data());
    if (check.status != mcu::kFrameOk) return std::nullopt;
    const mcu::FrameFields fields = mcu::splitBody(decoded.data(), check.decodedLength);
    ReceivedFrame frame;
    frame.target = fields.target;
    frame.frameClass = fields.frameClass;
    frame.command = fields.command;
    // Copied because the fields point into `decoded`, which ends with this call.
    frame.payload.assign(fields.payload, fields.payload + fields.payloadLength);
    // Counted before unescaping, plus the start and end bytes.
    frame.wireBytes = collected_.size() + 2;
    frame.started = started_;
    return frame;
}

}  // namespace qhn::mcu_sim
