/*
 * Steers an update through ordered phases and passes its work to the module. The usual path is
 * connect, load, erase, start, repeated update calls, check start, repeated check calls and
 * finish. Writing and checking share one step count but track progress separately. Because phases
 * are compared by order, inserting or moving one changes which calls are allowed.
 */
#include "update_session.h"

#include <algorithm>
#include <cstring>

#include "checksums/crc32.h"

namespace qhn::can_sim {

namespace {

constexpr size_t kBytesPerAutomaticStep = 1024;

// Needs a size of at least 1, or size - 1 would wrap. Longer text is cut and still terminated.
void copyVersionText(const std::string& text, char* out, uint32_t size) {
    std::memset(out, 0, size);
    std::memcpy(out, text.data(), std::min<size_t>(text.size(), size - 1));
}

}  // namespace

int32_t UpdateSession::connectedChannel() const {
    return phase_ == Phase::Disconnected ? 0 : channel_;
}

size_t UpdateSession::stepsFor(size_t length) const {
    if (transferSteps_ > 0) {
        return static_cast<size_t>(transferSteps_);
    }
    // Rounds up, so 1500 bytes take (1500 + 1023) / 1024 = 2 steps. A decoded payload is never
    // empty, which keeps the result above zero for the divisions in StepProgress.
    return (length + kBytesPerAutomaticStep - 1) / kBytesPerAutomaticStep;
}

bool UpdateSession::connect(int32_t channel, int32_t bitrateCode) {
    if (phase_ != Phase::Disconnected || !CanModule::reachable(channel, bitrateCode)) {
        return false;
    }
    channel_ = channel;
    phase_ = Phase::Connected;
    return true;
}

// The loaded image survives, but a transfer does not: after reconnecting, the flash must be erased
// again.
void UpdateSession::disconnect() {
    phase_ = Phase::Disconnected;
    channel_ = 0;
}

bool UpdateSession::loadBinFile(const char* path, char* version, uint32_t versionSize) {
    if (path == nullptr || version == nullptr || versionSize == 0) {
        return false;
    }
    // Decoded into a local first, so a failed load keeps the previous image and phase.
    std::optional<CanImage> image = readCanImageFile(path);
    if (!image) {
        return false;
    }
    imagePath_ = path;
    image_ = std::move(image);
    copyVersionText(image_->version, version, versionSize);
    // A new image cannot continue a transfer begun with another one: the flash needs erasing.
    if (phase_ > Phase::Erased) {
        phase_ = Phase::Connected;
    }
    return true;
}

bool UpdateSession::enterUpdateModeAndEraseFlash() {
    if (phase_ == Phase::Disconnected) {
        return false;
    }
    // Allowed in any connected phase, so it also restarts an abandoned or failed transfer.
    module_.enterUpdateModeAndErase();
    phase_ = Phase::Erased;
    return true;
}

bool UpdateSession::updateStart() {
    if (phase_ != Phase::Erased || !image_) {
        return false;
    }
    const std::vector<uint8_t>& payload = image_->payload;
    module_.announceImage(payload.size(), checksums::crc32(payload.data(), payload.size()),
                          image_->version);
    // Fixed here so that a later setTransferSteps does not alter the transfer under way.
    steps_ = stepsFor(payload.size());
    written_ = StepProgress(payload.size(), steps_);
    phase_ = Phase::Writing;
    return true;
}

bool UpdateSession::update() {
    if (phase_ != Phase::Writing) {
        return false;
    }
    // The range must be read before advance() moves on. With 1500 bytes in 2 steps, the calls
    // write [0, 750) and [750, 1500).
    const size_t begin = written_.nextBegin();
    module_.write(begin, image_->payload.data() + begin, written_.nextEnd() - begin);
    written_.advance();
    if (written_.finished()) {
        phase_ = Phase::Written;
    }
    return true;
}

bool UpdateSession::isUpdateFinish(int32_t* percent) const {
    if (percent == nullptr || phase_ < Phase::Writing) {
        return false;
    }
    *percent = written_.percent();
    // Stays true during and after checking, since those phases come later.
    return phase_ >= Phase::Written;
}

bool UpdateSession::checkStart() {
    // Checking may be repeated once complete, but not restarted while it is running.
    if (phase_ < Phase::Written || phase_ == Phase::Checking) {
        return false;
    }
    // Verification is against the file as it is now, so a file changed since loading fails.
    std::optional<CanImage> onDisk = readCanImageFile(imagePath_);
    // Equal sizes keep the ranges of check() aligned with the written image. Changed content of
    // equal size passes here and is caught by the comparison.
    if (!onDisk || onDisk->payload.size() != image_->payload.size()) {
        return false;
    }
    reference_ = std::move(onDisk->payload);
    checked_ = StepProgress(reference_.size(), steps_);
    phase_ = Phase::Checking;
    return true;
}

bool UpdateSession::check() {
    if (phase_ != Phase::Checking) {
        return false;
    }
    const size_t begin = checked_.nextBegin();
    const size_t end = checked_.nextEnd();
    const std::vector<uint8_t> stored = module_.read(begin, end - begin);
    if (!std::equal(stored.begin(), stored.end(), reference_.begin() + begin)) {
        // Going back to Written lets checkStart begin again without rewriting the flash.
        phase_ = Phase::Written;
        return false;
    }
    checked_.advance();
    if (checked_.finished()) {
        phase_ = Phase::Checked;
    }
    return true;
}

bool UpdateSession::isCheckFinish(int32_t* percent) const {
    if (percent == nullptr || phase_ < Phase::Checking) {
        return false;
    }
    *percent = checked_.percent();
    return phase_ == Phase::Checked;
}

bool UpdateSession::updateFinish() {
    // Written is enough, so a completed check is not required; the module's own checksum decides.
    // If it refuses, the phase stays as it was.
    if (phase_ < Phase::Written || !module_.leaveUpdateMode()) {
        return false;
    }
    // The connection stays open, and another update has to begin with an erase.
    phase_ = Phase::Connected;
    return true;
}

}  // namespace qhn::can_sim
