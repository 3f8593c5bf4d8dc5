#pragma once

#include <algorithm>
#include <cstdint>

#include "mcu_protocol/image_layout.h"

namespace qhn::mcu {

// Position of a block loop (write or compare) over the application area of one loaded image.
// A short last block counts only the bytes the image has, so `remaining` reaches 0 exactly.
struct BlockCursor {
    uint32_t imageOffset = kApplicationOffset;
    uint32_t total = 0;
    uint32_t done = 0;
    uint32_t remaining = 0;
    uint32_t imageGeneration = 0;  // FirmwareImage::generation() when set

    void restart(uint32_t applicationBytes, uint32_t generation) {
        imageOffset = kApplicationOffset;
        total = applicationBytes;
        done = 0;
        remaining = applicationBytes;
        imageGeneration = generation;
    }
    uint32_t flashAddress() const { return kFlashBase + imageOffset; }
    uint32_t nextBlockLength() const { return std::min(kBlockSize, remaining); }
    void advance(uint32_t length) {
        imageOffset += length;
        done += length;
        remaining -= length;
    }
    // Stores the percentage done (100 when finished) and returns 1 when finished, else 0.
    int32_t report(int32_t* percent) const {
        const bool finished = remaining == 0;
        if (percent != nullptr) {
            *percent = finished ? 100 : static_cast<int32_t>(done / double(total) * 100.0);
        }
        return finished ? 1 : 0;
    }
};

}  // namespace qhn::mcu
