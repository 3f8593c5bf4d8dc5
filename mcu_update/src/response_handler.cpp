#include "response_handler.h"

namespace qhn::mcu {

void deliverReply(ResponseSlots& slots, const FrameFields& frame) {
    if (frame.target != kTarget) return;
    const std::optional<Command> command = findCommand({frame.frameClass, frame.command});
    if (!command) return;
    const ReplyRule& rule = commandEntry(*command).reply;
    ResponseSlot& slot = slots[slotIndexFor(*command)];
    if (rule.accepts(frame.payloadLength)) {
        const int32_t result = frame.frameClass == kActionClass ? int32_t{frame.payload[0]} : 1;
        slot.store(result, frame.payload, frame.payloadLength, rule.keptBytes);
    }
    slot.complete();
}

}  // namespace qhn::mcu
