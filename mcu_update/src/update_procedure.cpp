#include "update_procedure.h"

#include <algorithm>
#include <cstring>

#include "command_set.h"

namespace qhn::mcu {

namespace {

// Block buffers are twice the block size, as the flash read may bring up to 2048 data bytes.
constexpr size_t kBlockBufferSize = kFlashReadDataBytes;

// Image bytes from `offset` that exist, at most `length`.
uint32_t bytesAvailable(const FirmwareImage& image, uint32_t offset, uint32_t length) {
    return offset < image.size() ? std::min(length, image.size() - offset) : 0;
}

// Copies the image bytes of a block that exist; the rest of `block` stays as it is.
void copyFromImage(const FirmwareImage& image, uint32_t offset, uint32_t length, uint8_t* block) {
    const uint32_t available = bytesAvailable(image, offset, length);
    if (available > 0) std::memcpy(block, image.data() + offset, available);
}

// Compares the image bytes of a block that exist with what was read back.
bool matchesImage(const FirmwareImage& image, uint32_t offset, uint32_t length,
                  const uint8_t* readBack) {
    const uint32_t available = bytesAvailable(image, offset, length);
    return available == 0 || std::equal(readBack, readBack + available, image.data() + offset);
}

}  // namespace

int32_t UpdateProcedure::enterUpdateModeAndEraseFlash() {
    int32_t mode = 0;
    if (commands_.queryUpdateMode(&mode) != 1) return kModeQueryFailed;
    if (mode == 0) {
        if (commands_.enterUpdateMode() != 1) return kSwitchFailed;
        timing_.sleep(timing_.afterEnterUpdateModeMs);
        if (commands_.queryUpdateMode(&mode) != 1) return kSwitchFailed;
    }
    if (mode != 1) return kNotInUpdateMode;

    // Read for the record only; what they return does not matter to the procedure.
    char field1[16], field2[16], field3[32], field4[32], field5[32], text[32];
    commands_.queryInformation(field1, field2, field3, field4, field5);
    commands_.queryText(text);

    if (commands_.sendGuardWord() != 1) return kGuardWordFailed;
    if (commands_.eraseFlash() != 1) return kEraseFailed;
    timing_.sleep(timing_.afterEraseMs);
    return kStepDone;
}

int32_t UpdateProcedure::restart(BlockCursor& cursor) {
    const uint32_t size = image_.size();
    const uint32_t application = size > kApplicationOffset ? size - kApplicationOffset : 0;
    cursor.restart(application);
    return application == 0 ? kNoApplicationArea : kStepDone;
}

int32_t UpdateProcedure::updateBlock() {
    if (!image_.hasBuffer()) return kNoImage;
    if (update_.remaining == 0) return kNothingLeft;
    const uint32_t length = update_.nextBlockLength();
    uint8_t block[kBlockBufferSize] = {};
    copyFromImage(image_, update_.imageOffset, length, block);
    if (commands_.writeFlash(update_.flashAddress(), block, length) != 1) return kBlockFailed;
    update_.advance(length);
    return kStepDone;
}

int32_t UpdateProcedure::checkBlock() {
    if (!image_.hasBuffer()) return kNoImage;
    if (check_.remaining == 0) return kNothingLeft;
    uint8_t readBack[kBlockBufferSize] = {};
    if (commands_.readFlash(check_.flashAddress(), readBack) != 1) return kReadBackFailed;
    if (!image_.hasBuffer()) return kImageReleased;
    const uint32_t length = check_.nextBlockLength();
    if (!matchesImage(image_, check_.imageOffset, length, readBack)) return kBlockFailed;
    check_.advance(length);
    return kStepDone;
}

int32_t UpdateProcedure::finish() {
    if (!image_.hasBuffer() || image_.size() < kVersionBlockOffset + kVersionBlockSize) {
        return kVersionBlockFailed;
    }
    uint8_t block[2 * kVersionBlockSize] = {};
    std::memcpy(block, image_.data() + kVersionBlockOffset, kVersionBlockSize);
    if (commands_.writeFlash(kFlashBase + kVersionBlockOffset, block, kVersionBlockSize) != 1) {
        return kVersionBlockFailed;
    }
    if (commands_.sendFinish() != 1) return kFinishCommandFailed;
    uint8_t status = 0;
    return commands_.queryFinishStatus(&status) == 1 ? kStepDone : kFinishStatusFailed;
}

}  // namespace qhn::mcu
