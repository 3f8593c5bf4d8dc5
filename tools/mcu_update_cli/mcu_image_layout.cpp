/*
 * Reads the model, version and application size out of a .BIN image by its fixed offsets and
 * collects warnings about what does not fit. The model table serves both the lookup by name and
 * the match by version tag.
 */
#include "mcu_image_layout.h"

#include <cstring>
#include <string>

#include "mcu_protocol/image_layout.h"

namespace qhn::cli {

namespace {

constexpr McuModel kModels[] = {{"QHN6958", "QH695", QHN6958_MCU_FLASH_BYTES},
                                {"QHN5876", "QH587", QHN5876_MCU_FLASH_BYTES}};
// Must equal the length of every tag in the table, since the version's prefix is compared with the
// whole tag.
constexpr size_t kModelTagLength = 5;

}  // namespace

const McuModel* findMcuModelByName(const char* name) {
    for (const McuModel& model : kModels) {
        if (std::strcmp(model.name, name) == 0) return &model;
    }
    // Callers have to check for null, the answer for a name that is not in the table.
    return nullptr;
}

void describeMcuImage(const std::vector<uint8_t>& bytes, ImageDescription& description) {
    if (bytes.size() <= mcu::kApplicationOffset) {
        description.warnings.push_back("the file (" + std::to_string(bytes.size()) +
                                       " bytes) ends before the application area at offset "
                                       "0x10000: it is no MCU image");
    }
    if (bytes.size() >= mcu::kVersionBlockOffset + mcu::kVersionStringLength) {
        const char* version =
            reinterpret_cast<const char*>(bytes.data()) + mcu::kVersionBlockOffset;
        // The version may fill its field without a terminator, so the length is bounded.
        description.version.assign(version, strnlen(version, mcu::kVersionStringLength));
    }
    description.modelTag = description.version.substr(0, kModelTagLength);
    // 100000 bytes give 34464 after offset 0x10000; a shorter file gives 0 rather than wrapping
    // round.
    description.applicationBytes =
        bytes.size() > mcu::kApplicationOffset ? bytes.size() - mcu::kApplicationOffset : 0;
    for (const McuModel& model : kModels) {
        if (description.modelTag != model.tag) continue;
        description.model = model.name;
        if (bytes.size() > model.flashBytes) {
            description.warnings.push_back("the image is larger than the " +
                                           std::string(model.name) + "'s MCU flash (" +
                                           std::to_string(model.flashBytes) + " bytes)");
        }
    }
    if (description.model.empty()) {
        description.warnings.push_back(
            "the version names no model: an MCU image's begins with "
            "QH695 (QHN6958) or QH587 (QHN5876)");
    }
}

}  // namespace qhn::cli
