#include "wire_window.h"

#include "frame_codec.h"
#include "mcu_bootloader_sim/wire_time.h"

namespace qhn::bench {

namespace {

// The frame of a request as it came over the line.
uint64_t requestBytes(const mcu_sim::LoggedRequest& request) {
    return mcu::encodeRequest(request.command.frameClass, request.command.command,
                              request.payload.data(), request.payload.size())
        .size();
}

// The acknowledgement of an action: status byte 1.
uint64_t acknowledgementBytes(mcu_sim::CommandId command) {
    const uint8_t status = 1;
    return mcu::encodeRequest(command.frameClass, command.command, &status, 1).size();
}

}  // namespace

WireWindow::WireWindow(mcu_sim::McuBootloaderSimulator& simulator) : simulator_(simulator) {
    simulator_.setRequestObserver(
        [this](const mcu_sim::LoggedRequest& request) { observe(request); });
}

void WireWindow::observe(const mcu_sim::LoggedRequest& request) {
    // Called before the reply is sent: the request is counted as received, its reply not yet.
    const uint64_t lineBytes = simulator_.bytesReceived() + simulator_.bytesSent();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!started_ && request.command == mcu_sim::kFlashWrite) {
        const uint64_t frame = requestBytes(request);
        started_ = true;
        start_ = request.received - mcu_sim::wireTime(frame);
        startBytes_ = lineBytes - frame;
    } else if (started_ && !ended_ && request.command == mcu_sim::kReboot) {
        const uint64_t reply = acknowledgementBytes(request.command);
        ended_ = true;
        end_ = request.received + mcu_sim::wireTime(reply);
        endBytes_ = lineBytes + reply;
    }
}

bool WireWindow::complete() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}

std::chrono::nanoseconds WireWindow::elapsed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return end_ - start_;
}

uint64_t WireWindow::lineBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return endBytes_ - startBytes_;
}

}  // namespace qhn::bench
