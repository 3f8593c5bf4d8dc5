#pragma once

// The CAN image file: a 20-byte header, the payload, and the payload's CRC-32 (see README.md).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qhn::can_sim {

constexpr char kCanImageMagic[4] = {'Q', 'C', 'A', 'N'};
constexpr uint16_t kCanImageFormatVersion = 1;
constexpr size_t kCanImageVersionChars = 10;
constexpr size_t kCanImageHeaderSize = 20;
constexpr size_t kCanImageTrailerSize = 4;

struct CanImage {
    std::string version;  // at most kCanImageVersionChars, no zero byte
    std::vector<uint8_t> payload;
};

// Serialises an image; a longer version text is cut to kCanImageVersionChars.
std::vector<uint8_t> encodeCanImage(const CanImage& image);

// Parses and validates file contents: magic, format version, exact length, non-empty payload and
// CRC-32. Returns nothing when any of them is wrong.
std::optional<CanImage> decodeCanImage(const std::vector<uint8_t>& bytes);

// Reads a whole file and decodes it; nothing when it cannot be read or is not a valid image.
std::optional<CanImage> readCanImageFile(const std::string& path);

}  // namespace qhn::can_sim
