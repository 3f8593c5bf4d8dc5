/*
 * Checks the layout and repeatability of makeMcuImage and the arguments it rejects.
 */
#include "mcu_bootloader_sim/firmware_image.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "mcu_protocol/image_layout.h"

namespace qhn::mcu_sim {
namespace {

using mcu::kApplicationOffset;
using mcu::kVersionBlockOffset;
using mcu::kVersionBlockSize;

// Takes the whole block by iterators, so its zero bytes stay in the string.
std::string versionBlockText(const std::vector<uint8_t>& image) {
    return std::string(image.begin() + kVersionBlockOffset,
                       image.begin() + kVersionBlockOffset + kVersionBlockSize);
}

TEST(FirmwareImage, LayoutCarriesVersionAndApplicationArea) {
    const std::vector<uint8_t> image = makeMcuImage("QH695", 3);
    ASSERT_EQ(image.size(), kApplicationOffset + 3 * 1024);
    // Eight characters of text and eight zeros fill the block; "103" comes from the default
    // suffix.
    EXPECT_EQ(versionBlockText(image), std::string("QH695103") + std::string(8, '\0'));
    EXPECT_EQ(image, makeMcuImage("QH695", 3)) << "deterministic";

    const std::vector<uint8_t> other = makeMcuImage("QH587", 3, "200");
    EXPECT_EQ(versionBlockText(other).substr(0, 8), "QH587200");
    // Only the application areas are compared, because the version blocks differ anyway. Both
    // images have the same size, so the difference comes from the version text in the seed.
    EXPECT_NE(std::vector<uint8_t>(image.begin() + kApplicationOffset, image.end()),
              std::vector<uint8_t>(other.begin() + kApplicationOffset, other.end()))
        << "each model and version has its own application bytes";
}

TEST(FirmwareImage, RejectsTagsAndVersionsOfTheWrongLength) {
    // The joined lengths are 7, 9, 9 and 5 instead of 8.
    const std::pair<const char*, const char*> bad[] = {
        {"QH69", "103"}, {"QH6950", "103"}, {"QH695", "1034"}, {"QH695", ""}};
    for (const auto& [tag, suffix] : bad) {
        EXPECT_THROW(makeMcuImage(tag, 1, suffix), std::invalid_argument) << tag << suffix;
    }
}

}  // namespace
}  // namespace qhn::mcu_sim
