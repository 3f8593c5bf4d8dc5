/*
 * Models the module's flash as a byte vector that grows as it is written; whatever lies past its
 * end counts as erased. An update erases, announces length, checksum and version, writes the
 * bytes, and then leaves update mode. The running firmware version changes in that last step, once
 * the stored bytes match the announcement.
 */
#include "can_module.h"

#include <algorithm>

#include "can_update/can_update.h"
#include "checksums/crc32.h"

namespace qhn::can_sim {

bool CanModule::reachable(int32_t channel, int32_t bitrateCode) {
    const bool knownChannel =
        channel == CAN_UPDATE_CHANNEL_CAN1 || channel == CAN_UPDATE_CHANNEL_CAN2;
    return knownChannel && bitrateCode == CAN_UPDATE_BITRATE_500K;
}

void CanModule::enterUpdateModeAndErase() {
    inUpdateMode_ = true;
    flash_.clear();
    // Forgetting the length makes leaveUpdateMode refuse until a new image is announced.
    announcedLength_ = 0;
}

void CanModule::announceImage(size_t length, uint32_t crc, const std::string& version) {
    announcedLength_ = length;
    announcedCrc_ = crc;
    announcedVersion_ = version;
}

void CanModule::write(size_t offset, const uint8_t* data, size_t size) {
    if (flash_.size() < offset + size) {
        // A write beyond the end fills the gap with erased bytes.
        flash_.resize(offset + size, kErased);
    }
    std::copy(data, data + size, flash_.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::vector<uint8_t> CanModule::read(size_t offset, size_t size) const {
    std::vector<uint8_t> bytes(size, kErased);
    for (size_t i = 0; i < size && offset + i < flash_.size(); ++i) {
        bytes[i] = flash_[offset + i];
    }
    return bytes;
}

bool CanModule::corrupt(size_t offset) {
    if (offset >= flash_.size()) {
        return false;
    }
    // Inverting the bits is sure to change the byte; a second call at the same offset restores it.
    flash_[offset] = static_cast<uint8_t>(~flash_[offset]);
    return true;
}

bool CanModule::leaveUpdateMode() {
    if (!inUpdateMode_ || announcedLength_ == 0) {
        return false;
    }
    // Unwritten bytes read as erased, so an incomplete transfer enters the checksum at full
    // length. On a mismatch the module stays in update mode with its old version.
    const std::vector<uint8_t> stored = read(0, announcedLength_);
    if (checksums::crc32(stored.data(), stored.size()) != announcedCrc_) {
        return false;
    }
    inUpdateMode_ = false;
    firmwareVersion_ = announcedVersion_;
    return true;
}

}  // namespace qhn::can_sim
