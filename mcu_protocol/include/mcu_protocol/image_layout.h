#pragma once

#include <cstdint>

namespace qhn::mcu {

// A .BIN image is a raw copy of the MCU flash from its first address on.
constexpr uint32_t kFlashBase = 0x08000000;
// The version block: its first 8 bytes are the version string, beginning with the model tag.
constexpr uint32_t kVersionBlockOffset = 0xFFE0;
constexpr uint32_t kVersionBlockSize = 16;
constexpr uint32_t kVersionStringLength = 8;
// The application area, written and compared block by block.
constexpr uint32_t kApplicationOffset = 0x10000;
constexpr uint32_t kBlockSize = 1024;

}  // namespace qhn::mcu
