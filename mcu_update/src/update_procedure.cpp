#include "update_procedure.h"

#include <algorithm>
#include <cstring>

#include "mcu_protocol/command_table.h"
#include "mcu_update/mcu_update.h"

namespace qhn::mcu {

namespace {

// Block buffers are twice the block size, as the flash read may bring up to 2048 data bytes.
constexpr size_t kBlockBufferSize = kFlashReadDataBytes;
// What erased flash holds: padding of this value leaves the cells as they are.
constexpr uint8_t kErasedByte = 0xFF;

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

// Tells a write the MCU refused (its status byte, or a reply of the wrong length) from one it
// never answered and one that never left the port.
int32_t writeFailure(int32_t exchangeStatus) {
    switch (exchangeStatus) {
        case kExchangeNoReply:
            return MCU_UPDATE_DO_UPDATE_NO_REPLY;
        case kExchangeNoPort:
        case kExchangeWriteFailed:
            return MCU_UPDATE_DO_UPDATE_NOT_SENT;
        default:
            return MCU_UPDATE_DO_UPDATE_REFUSED;
    }
}

}  // namespace

int32_t UpdateProcedure::enterUpdateModeAndEraseFlash() {
    int32_t mode = 0;
    if (commands_.queryUpdateMode(&mode) != 1) return MCU_UPDATE_ERASE_MODE_QUERY_FAILED;
    if (mode == 0) {
        if (commands_.enterUpdateMode() != 1) return MCU_UPDATE_ERASE_SWITCH_FAILED;
        timing_.sleep(timing_.afterEnterUpdateModeMs);
        if (commands_.queryUpdateMode(&mode) != 1) return MCU_UPDATE_ERASE_SWITCH_FAILED;
    }
    if (mode != 1) return MCU_UPDATE_ERASE_NOT_IN_UPDATE_MODE;

    // Read for the record only; what they return does not matter to the procedure.
    char field1[16], field2[16], field3[32], field4[32], field5[32], text[32];
    commands_.queryInformation(field1, field2, field3, field4, field5);
    commands_.queryText(text);

    if (commands_.sendGuardWord() != 1) return MCU_UPDATE_ERASE_GUARD_WORD_FAILED;
    if (commands_.eraseFlash() != 1) return MCU_UPDATE_ERASE_FAILED;
    timing_.sleep(timing_.afterEraseMs);
    return MCU_UPDATE_OK;
}

int32_t UpdateProcedure::restart(BlockCursor& cursor) {
    const uint32_t size = image_.size();
    const uint32_t application = size > kApplicationOffset ? size - kApplicationOffset : 0;
    cursor.restart(application, image_.generation());
    // Start and Check_Start share the code and its meaning.
    static_assert(MCU_UPDATE_START_NO_APPLICATION == MCU_UPDATE_CHECK_START_NO_APPLICATION);
    return application == 0 ? MCU_UPDATE_START_NO_APPLICATION : MCU_UPDATE_OK;
}

BlockCursor& UpdateProcedure::current(BlockCursor& cursor) {
    if (cursor.imageGeneration != image_.generation()) cursor.restart(0, image_.generation());
    return cursor;
}

int32_t UpdateProcedure::updateBlock() {
    if (!image_.hasBuffer()) return MCU_UPDATE_DO_UPDATE_NO_IMAGE;
    BlockCursor& cursor = current(update_);
    if (cursor.remaining == 0) return MCU_UPDATE_DO_UPDATE_NOTHING_LEFT;
    // Every block goes out whole. The loader takes whole blocks only; the fill keeps any byte the
    // image does not hold erased all the same.
    uint8_t block[kBlockBufferSize];
    std::fill(std::begin(block), std::end(block), kErasedByte);
    const uint32_t length = cursor.nextBlockLength();
    copyFromImage(image_, cursor.imageOffset, length, block);
    const int32_t written = commands_.writeFlash(cursor.flashAddress(), block, kBlockSize);
    if (written != 1) return writeFailure(written);
    cursor.advance(length);
    return MCU_UPDATE_OK;
}

int32_t UpdateProcedure::checkBlock() {
    if (!image_.hasBuffer()) return MCU_UPDATE_DO_CHECK_NO_IMAGE;
    BlockCursor& cursor = current(check_);
    if (cursor.remaining == 0) return MCU_UPDATE_DO_CHECK_NOTHING_LEFT;
    uint8_t readBack[kBlockBufferSize] = {};
    if (commands_.readFlash(cursor.flashAddress(), readBack) != 1) {
        return MCU_UPDATE_DO_CHECK_READ_FAILED;
    }
    if (!image_.hasBuffer()) return MCU_UPDATE_DO_CHECK_IMAGE_RELEASED;
    const uint32_t length = cursor.nextBlockLength();
    if (!matchesImage(image_, cursor.imageOffset, length, readBack)) {
        return MCU_UPDATE_DO_CHECK_DIFFERS;
    }
    cursor.advance(length);
    return MCU_UPDATE_OK;
}

int32_t UpdateProcedure::finish() {
    if (!image_.hasBuffer() || image_.size() < kVersionBlockOffset + kVersionBlockSize) {
        return MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED;
    }
    uint8_t block[2 * kVersionBlockSize] = {};
    std::memcpy(block, image_.data() + kVersionBlockOffset, kVersionBlockSize);
    if (commands_.writeFlash(kFlashBase + kVersionBlockOffset, block, kVersionBlockSize) != 1) {
        return MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED;
    }
    if (commands_.sendFinish() != 1) return MCU_UPDATE_FINISH_COMMAND_FAILED;
    uint8_t status = 0;
    return commands_.queryFinishStatus(&status) == 1 ? MCU_UPDATE_OK
                                                     : MCU_UPDATE_FINISH_STATUS_FAILED;
}

}  // namespace qhn::mcu
