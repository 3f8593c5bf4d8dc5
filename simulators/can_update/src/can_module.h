#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace qhn::can_sim {

// The simulated CAN module: the firmware it runs, and its updater with the flash it writes.
// Before running new firmware the updater checks the flash against the announced length and
// CRC-32, as a bootloader would, so a corrupted flash is never started.
class CanModule {
  public:
    static constexpr const char* kFactoryFirmware = "ZC264_1.00";

    // Reachable on both channels, only at the bus's bit rate.
    static bool reachable(int32_t channel, int32_t bitrateCode);

    const std::string& firmwareVersion() const { return firmwareVersion_; }
    bool inUpdateMode() const { return inUpdateMode_; }

    void enterUpdateModeAndErase();
    void announceImage(size_t length, uint32_t crc, const std::string& version);
    void write(size_t offset, const uint8_t* data, size_t size);
    // Bytes [offset, offset + size) of the flash; erased bytes read as 0xFF.
    std::vector<uint8_t> read(size_t offset, size_t size) const;
    bool corrupt(size_t offset);
    // Starts the announced firmware when the flash holds it intact.
    bool leaveUpdateMode();

  private:
    static constexpr uint8_t kErased = 0xFF;

    std::string firmwareVersion_ = kFactoryFirmware;
    bool inUpdateMode_ = false;
    std::vector<uint8_t> flash_;
    size_t announcedLength_ = 0;
    uint32_t announcedCrc_ = 0;
    std::string announcedVersion_;
};

}  // namespace qhn::can_sim
