#include "mcu_bootloader_sim/wire_window.h"

#include "mcu_bootloader_sim/wire_time.h"
#include "mcu_protocol/command_table.h"
#include "mcu_protocol/frame_codec.h"

namespace qhn::mcu_sim {

namespace {

// The frame of a request as it came over the line.
uint64_t requestBytes(const LoggedRequest& request) {
    return mcu::encodeRequest(request.command.frameClass, request.command.command,
                              request.payload.data(), request.payload.size())
        .size();
}

// The acknowledgement of an action: status byte 1.
uint64_t acknowledgementBytes(mcu::CommandId command) {
    const uint8_t status = 1;
    return mcu::encodeRequest(command.frameClass, command.command, &status, 1).size();
}

}  // namespace

WireWindow::WireWindow(McuBootloaderSimulator& simulator,
                       std::function<void(const LoggedRequest&)> next)
    : simulator_(simulator), next_(std::move(next)) {
    // The observer captures `this`, so this object must outlive the simulator's use of it.
    simulator_.setRequestObserver([this](const LoggedRequest& request) { observe(request); });
}

void WireWindow::observe(const LoggedRequest& request) {
    // Called before the reply is sent: the request is counted as received, its reply not yet.
    const uint64_t lineBytes = simulator_.bytesReceived() + simulator_.bytesSent();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!started_ && request.command == mcu::Command::kFlashWrite) {
        const uint64_t frame = requestBytes(request);
        started_ = true;
        start_ = request.received - wireTime(frame);
        startBytes_ = lineBytes - frame;
    } else if (started_ && !ended_ && request.command == mcu::Command::kReboot) {
        const uint64_t reply = acknowledgementBytes(request.command);
        ended_ = true;
        end_ = request.received + wireTime(reply);
        endBytes_ = lineBytes + reply;
    }
    if (next_) next_(request);
}

bool WireWindow::complete() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return ended_;
}

// Meaningful once complete returns true; the same goes for lineBytes.
std::chrono::nanoseconds WireWindow::elapsed() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return end_ - start_;
}

uint64_t WireWindow::lineBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return endBytes_ - startBytes_;
}

}  // namespace qhn::mcu_sim
