/*
 * Builds a synthetic firmware image that depends only on its arguments. A patterned leading region
 * comes first, then a zero-filled block that starts with the version text, then pseudo-random
 * application bytes up to the end.
 */
#include "mcu_bootloader_sim/firmware_image.h"

#include <algorithm>
#include <stdexcept>

#include "mcu_protocol/image_layout.h"

namespace qhn::mcu_sim {

namespace {

using mcu::kApplicationOffset;
using mcu::kVersionBlockOffset;
using mcu::kVersionBlockSize;
using mcu::kVersionStringLength;

constexpr uint32_t kModelTagLength = 5;

// xorshift32: the same sequence on every platform and compiler.
class PseudoRandom {
  public:
    // A zero state would stay zero through every shift and XOR, so seed 0 is replaced.
    explicit PseudoRandom(uint32_t seed) : state_(seed != 0 ? seed : 0x9E3779B9u) {}
    uint8_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<uint8_t>(state_ >> 24);
    }

  private:
    uint32_t state_;
};

// FNV-1a, to give every model, version and size its own application bytes.
uint32_t seedFor(const std::string& version, uint32_t appKib) {
    uint32_t hash = 2166136261u;
    // The cast keeps a negative char from spreading its sign bits over the hash.
    for (const char c : version) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
    return (hash ^ appKib) * 16777619u;
}

}  // namespace

std::vector<uint8_t> makeMcuImage(const std::string& modelTag, uint32_t appKib,
                                  const std::string& versionSuffix) {
    const std::string version = modelTag + versionSuffix;
    // Together the two checks force a three-character suffix: 5 + 3 = 8.
    if (modelTag.size() != kModelTagLength || version.size() != kVersionStringLength) {
        throw std::invalid_argument("model tag must have 5 characters and the version 8");
    }
    std::vector<uint8_t> image(kApplicationOffset + size_t{appKib} * 1024, 0xFF);
    // Leading region: a fixed pattern standing for the bootloader's own area.
    for (uint32_t i = 0; i < kVersionBlockOffset; ++i) {
        // The shifted term makes each 256-byte page differ from the one before: i = 0 gives 0x00,
        // i = 256 gives 0x01.
        image[i] = static_cast<uint8_t>((i * 7) ^ (i >> 8));
    }
    std::fill(image.begin() + kVersionBlockOffset,
              image.begin() + kVersionBlockOffset + kVersionBlockSize, 0x00);
    std::copy(version.begin(), version.end(), image.begin() + kVersionBlockOffset);
    PseudoRandom random(seedFor(version, appKib));
    for (size_t i = kApplicationOffset; i < image.size(); ++i) image[i] = random.next();
    return image;
}

}  // namespace qhn::mcu_sim
