#include "can_update/can_image.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "checksums/crc32.h"
#include "files/regular_file.h"

namespace qhn::can_sim {

namespace {

constexpr size_t kFormatVersionOffset = 4;
constexpr size_t kVersionTextOffset = 6;
constexpr size_t kPayloadLengthOffset = 16;

// Emits the lowest byte first whatever the host's byte order: 1500 in 4 bytes becomes DC 05 00 00.
void putLittleEndian(std::vector<uint8_t>& out, uint32_t value, size_t bytes) {
    for (size_t i = 0; i < bytes; ++i) {
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
}

// Does no bounds check: the caller must know that offset + bytes fits in the input.
uint32_t getLittleEndian(const std::vector<uint8_t>& in, size_t offset, size_t bytes) {
    uint32_t value = 0;
    for (size_t i = 0; i < bytes; ++i) {
        value |= static_cast<uint32_t>(in[offset + i]) << (8 * i);
    }
    return value;
}

}  // namespace

std::vector<uint8_t> encodeCanImage(const CanImage& image) {
    std::vector<uint8_t> out(std::begin(kCanImageMagic), std::end(kCanImageMagic));
    putLittleEndian(out, kCanImageFormatVersion, 2);
    // Cutting, then padding with zeros, keeps the field's width fixed; the length behind it is
    // read at a fixed offset.
    std::string versionField = image.version.substr(0, kCanImageVersionChars);
    versionField.resize(kCanImageVersionChars, '\0');
    out.insert(out.end(), versionField.begin(), versionField.end());
    putLittleEndian(out, static_cast<uint32_t>(image.payload.size()), 4);
    out.insert(out.end(), image.payload.begin(), image.payload.end());
    // The checksum covers the payload alone, not the header.
    putLittleEndian(out, checksums::crc32(image.payload.data(), image.payload.size()), 4);
    return out;
}

std::optional<CanImage> decodeCanImage(const std::vector<uint8_t>& bytes) {
    // The size test comes first: it keeps the fixed-offset reads in range and the subtraction
    // below from wrapping.
    if (bytes.size() < kCanImageHeaderSize + kCanImageTrailerSize ||
        std::memcmp(bytes.data(), kCanImageMagic, sizeof kCanImageMagic) != 0 ||
        getLittleEndian(bytes, kFormatVersionOffset, 2) != kCanImageFormatVersion) {
        return std::nullopt;
    }
    // The length must match exactly, so truncated input and trailing bytes are both refused, as is
    // an empty payload.
    const size_t payloadLength = getLittleEndian(bytes, kPayloadLengthOffset, 4);
    if (payloadLength == 0 ||
        payloadLength != bytes.size() - kCanImageHeaderSize - kCanImageTrailerSize) {
        return std::nullopt;
    }
    CanImage image;
    const auto payloadBegin = bytes.begin() + kCanImageHeaderSize;
    image.payload.assign(payloadBegin, payloadBegin + static_cast<std::ptrdiff_t>(payloadLength));
    const uint32_t storedCrc = getLittleEndian(bytes, kCanImageHeaderSize + payloadLength, 4);
    if (checksums::crc32(image.payload.data(), image.payload.size()) != storedCrc) {
        return std::nullopt;
    }
    const auto versionBegin = bytes.begin() + kVersionTextOffset;
    const auto versionEnd = versionBegin + kCanImageVersionChars;
    // The text ends at the first padding zero, or takes the full field when there is none.
    image.version.assign(versionBegin, std::find(versionBegin, versionEnd, 0));
    return image;
}

// Far above any CAN module's flash: a larger file is refused before it is read.
constexpr uint64_t kLargestCanImageFileBytes = 16ull * 1024 * 1024;

std::optional<CanImage> readCanImageFile(const std::string& path) {
    const files::FileBytes read = files::readRegularFile(path, kLargestCanImageFileBytes);
    if (read.outcome != files::ReadOutcome::kRead) return std::nullopt;
    return decodeCanImage(read.bytes);
}

}  // namespace qhn::can_sim
