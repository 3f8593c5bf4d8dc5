/*
 * Fills an ImageDescription from the raw bytes of an MCU image. The version string is read first,
 * its leading characters become the model tag, and the tag selects the model whose flash size
 * limits the image. Problems are added as warnings and do not stop the description, so a short
 * file still gets one.
 */
#include "mcu_image_layout.h"

#include <cstring>
#include <iterator>
#include <string>

#include "mcu_protocol/image_layout.h"
#include "models/models.h"

namespace qhn::cli {

namespace {

// Must equal the length of the mcuTag strings, or the comparison below never matches.
constexpr size_t kModelTagLength = 5;

// "QH695 (QHN6958) or QH587 (QHN5876)": every model's tag, in the models' order.
std::string modelTags() {
    std::string tags;
    const size_t count = std::size(models::kModels);
    for (size_t i = 0; i < count; ++i) {
        // Two models give "A or B", three give "A, B or C".
        if (i > 0) tags += i + 1 == count ? " or " : ", ";
        tags += std::string(models::kModels[i].mcuTag) + " (" + models::kModels[i].name + ")";
    }
    return tags;
}

}  // namespace

void describeMcuImage(const std::vector<uint8_t>& bytes, ImageDescription& description) {
    if (bytes.size() <= mcu::kApplicationOffset) {
        description.warnings.push_back("the file (" + std::to_string(bytes.size()) +
                                       " bytes) ends before the application area at offset "
                                       "0x10000: it is no MCU image");
    }
    if (bytes.size() >= mcu::kVersionBlockOffset + mcu::kVersionStringLength) {
        const char* version =
            reinterpret_cast<const char*>(bytes.data()) + mcu::kVersionBlockOffset;
        // strnlen stops at the field's end, since the version may fill it without a terminator.
        description.version.assign(version, strnlen(version, mcu::kVersionStringLength));
    }
    description.modelTag = description.version.substr(0, kModelTagLength);
    // The sizes are unsigned, so a shorter file would wrap without this test.
    description.applicationBytes =
        bytes.size() > mcu::kApplicationOffset ? bytes.size() - mcu::kApplicationOffset : 0;
    for (const models::ModelFacts& model : models::kModels) {
        if (description.modelTag != model.mcuTag) continue;
        description.model = model.name;
        if (bytes.size() > model.mcuFlashBytes) {
            description.warnings.push_back("the image is larger than the " +
                                           std::string(model.name) + "'s MCU flash (" +
                                           std::to_string(model.mcuFlashBytes) + " bytes)");
        }
    }
    // Relies on the caller passing a description whose model is still empty.
    if (description.model.empty()) {
        description.warnings.push_back("the version names no model: an MCU image's begins with " +
                                       modelTags());
    }
}

}  // namespace qhn::cli
