/*
 * Feeds a byte string to a frame reader on the calling thread.
 */
#include "frame_feed.h"

#include <cstdio>

#include "byte_feed_port.h"

namespace qhn::fuzz {

void readFrames(mcu::FrameReader& reader, const uint8_t* bytes, size_t size,
                const std::function<void(const mcu::FrameFields&)>& accepted) {
    mcu::RunFlag running;
    running.arm();
    running.markStarted();
    ByteFeedPort port(bytes, size, running);
    // A frame can end exactly on the last byte, before any read has lowered the flag, so the
    // port's position is checked as well.
    while (!port.exhausted() && running.isRunning()) {
        mcu::FrameFields frame;
        if (reader.read(&port, running, frame) == mcu::kFrameOk) accepted(frame);
    }
}

void silenceTrace() {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) std::perror("/dev/null");
}

}  // namespace qhn::fuzz
