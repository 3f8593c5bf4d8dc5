#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qhn::mcu_sim {

// Builds a sample image: a leading region of 0x10000 deterministic bytes, the version block at
// 0xFFE0 holding modelTag + versionSuffix (8 characters, zero-padded to 16 bytes), then appKib
// KiB of pseudo-random application data. Equal arguments give equal images.
// Throws std::invalid_argument unless modelTag has 5 characters and the version 8.
std::vector<uint8_t> makeMcuImage(const std::string& modelTag, uint32_t appKib,
                                  const std::string& versionSuffix = "103");

}  // namespace qhn::mcu_sim
