/*
 * Runs on the receiver thread, turning one decoded frame into a slot result and a wake-up for the
 * caller blocked in the exchange.
 */
#include "response_handler.h"

namespace qhn::mcu {

void deliverReply(ResponseSlots& slots, const FrameFields& frame) {
    if (frame.target != kTarget) return;
    const std::optional<size_t> index = slotIndexFor(frame.frameClass, frame.command);
    if (!index) return;
    const ReplyRule& rule = kReplyRules[*index];
    ResponseSlot& slot = slots[*index];
    if (rule.accepts(frame.payloadLength)) {
        const int32_t result = frame.frameClass == kActionClass ? int32_t{frame.payload[0]} : 1;
        slot.store(result, frame.payload, frame.payloadLength, rule.keptBytes);
    }
    // Done after the store, so the woken caller finds the result in place.
    slot.complete();
}

}  // namespace qhn::mcu
