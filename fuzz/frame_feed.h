#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "frame_reader.h"
#include "mcu_protocol/frame_codec.h"

namespace qhn::fuzz {

// Runs the frame reader over `bytes` as the receiver thread would, until the input is used up,
// and hands every frame it accepts to `accepted`.
void readFrames(mcu::FrameReader& reader, const uint8_t* bytes, size_t size,
                const std::function<void(const mcu::FrameFields&)>& accepted);

// The reader traces every frame on standard output; this sends it to /dev/null so the fuzzer's
// own output stays readable. Call once.
void silenceTrace();

}  // namespace qhn::fuzz
