#pragma once

#include <cstdint>
#include <vector>

#include "image_description.h"

namespace qhn::cli {

// The first five characters of the version text of every image for the CAN module, whichever
// the computer's model.
constexpr char kCanModelTag[] = "ZC264";
// Far above any CAN module's flash: a larger file is refused before it is read.
constexpr uint64_t kLargestCanImageBytes = 16ull * 1024 * 1024;

// What the CAN image format tells about a file, for --inspect: the application area is the
// payload; a file whose header, length or CRC-32 is wrong gets a warning for each.
void describeCanImage(const std::vector<uint8_t>& bytes, ImageDescription& description);

// The payload bytes a CAN image file of this size holds, for the transfer speed; 0 when it
// cannot hold any.
uint64_t canPayloadBytes(uint64_t fileBytes);

}  // namespace qhn::cli
