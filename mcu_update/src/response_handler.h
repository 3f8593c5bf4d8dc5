#pragma once

#include "mcu_protocol/frame_codec.h"
#include "response_slot.h"

namespace qhn::mcu {

// Delivers a checked frame to the response slot of its class and command. Frames for another
// target, of another class or with an unknown command set no slot. A reply of the wrong length
// still completes its slot, leaving the result at 0.
void deliverReply(ResponseSlots& slots, const FrameFields& frame);

}  // namespace qhn::mcu
