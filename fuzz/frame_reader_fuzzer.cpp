// The frame reader fed arbitrary bytes from the line. No input may make it read or write outside
// its buffers, and every frame it accepts, encoded again, must read back to the same fields when
// that encoding fits the reader's buffer. (An unescaped 0xF3 is accepted as an ordinary byte but
// escaped when encoded, so a long body of them can take twice the room on the way back.)
#include <cstdlib>
#include <vector>

#include "frame_feed.h"

namespace {

using qhn::mcu::FrameFields;

std::vector<uint8_t> bodyOf(const FrameFields& frame) {
    std::vector<uint8_t> body = {frame.target, frame.frameClass, frame.command};
    body.insert(body.end(), frame.payload, frame.payload + frame.payloadLength);
    return body;
}

void checkRoundTrip(const FrameFields& frame) {
    const std::vector<uint8_t> body = bodyOf(frame);
    const std::vector<uint8_t> encoded = qhn::mcu::encodeFrame(body);
    const size_t escapedBytes = encoded.size() - 2;  // without start and end
    if (escapedBytes > qhn::mcu::kMaxBodyBytes) return;
    qhn::mcu::FrameReader reader([](uint32_t) {});
    int frames = 0;
    qhn::fuzz::readFrames(reader, encoded.data(), encoded.size(), [&](const FrameFields& again) {
        ++frames;
        if (bodyOf(again) != body) std::abort();
    });
    if (frames != 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qhn::fuzz::silenceTrace();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qhn::mcu::FrameReader reader([](uint32_t) {});
    qhn::fuzz::readFrames(reader, data, size, checkRoundTrip);
    return 0;
}
