#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace qhn::bench {

struct GuiFigures {
    bool measured = false;               // the update in the dialog finished
    std::chrono::nanoseconds elapsed{};  // first block write to reboot acknowledged
    uint64_t lineBytes = 0;              // bytes on the line both ways in that time
    bool flashMatches = false;
};

// The QHN6958 MCU update utility's dialog on the Qt backend (offscreen) against a bootloader
// simulator with wire-time emulation: picks the image in the file dialog, ticks the check box,
// clicks "Update" and waits for the closing message. Writes the reason on standard error when
// nothing could be measured: the program was built without Qt or the update did not finish.
GuiFigures measureGuiPath(const std::string& imagePath, const std::vector<uint8_t>& image);

}  // namespace qhn::bench
