#pragma once

#include <cstdint>
#include <vector>

#include "image_description.h"

namespace qhn::cli {

// The models an MCU image can be for: version tag and MCU flash size (a build setting, since the
// bootloader does not report it).
struct McuModel {
    const char* name;
    const char* tag;
    uint64_t flashBytes;
};

const McuModel* findMcuModelByName(const char* name);

// What the .BIN layout tells about an MCU image, for --inspect.
void describeMcuImage(const std::vector<uint8_t>& bytes, ImageDescription& description);

}  // namespace qhn::cli
