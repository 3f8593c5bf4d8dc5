#pragma once

#include <cstdint>
#include <vector>

#include "image_description.h"

namespace qhn::cli {

// What the .BIN layout tells about an MCU image, for --inspect.
void describeMcuImage(const std::vector<uint8_t>& bytes, ImageDescription& description);

}  // namespace qhn::cli
