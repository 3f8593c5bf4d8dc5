/*
 * Pins the image format from two sides: one test compares encoded bytes with a layout written out
 * by hand, the other sends an image through encoder and decoder. The first would catch a layout
 * change that both functions share, which a round trip cannot see.
 */
#include "can_update/can_image.h"

#include <gtest/gtest.h>

#include <string>

#include "checksums/crc32.h"

namespace qhn::can_sim {
namespace {

TEST(CanImage, EncodesTheDocumentedLayout) {
    const std::vector<uint8_t> payload = {0x10, 0x20, 0x30};
    const std::vector<uint8_t> bytes = encodeCanImage(CanImage{"ZC264_A", payload});

    // Ends with three zeros padding the seven-character version to ten, then the length 3 in four
    // bytes.
    const std::vector<uint8_t> header = {'Q', 'C', 'A', 'N', 1, 0, 'Z', 'C', '2', '6',
                                         '4', '_', 'A', 0,   0, 0, 3,   0,   0,   0};
    // Stops the test on a wrong size, before the iterator ranges below could run out of bounds.
    ASSERT_EQ(bytes.size(), header.size() + payload.size() + 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 20), header);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 20, bytes.begin() + 23), payload);
    const uint32_t crc = checksums::crc32(payload.data(), payload.size());
    EXPECT_EQ(
        std::vector<uint8_t>(bytes.end() - 4, bytes.end()),
        (std::vector<uint8_t>{static_cast<uint8_t>(crc), static_cast<uint8_t>(crc >> 8),
                              static_cast<uint8_t>(crc >> 16), static_cast<uint8_t>(crc >> 24)}));
}

TEST(CanImage, DecodesWhatItEncodesWithTheVersionCutToTenCharacters) {
    // A length of 1500 needs two bytes, so wrong byte order would show.
    const std::vector<uint8_t> payload(1500, 0xA5);
    const auto decoded = decodeCanImage(encodeCanImage(CanImage{"ZC264_LONGER_TEXT", payload}));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->version, "ZC264_LONG");
    EXPECT_EQ(decoded->payload, payload);
}

}  // namespace
}  // namespace qhn::can_sim
