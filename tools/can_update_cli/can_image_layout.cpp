/*
 * Reads the header of a CAN firmware image and fills a description with its version, model and
 * payload size, adding a warning for each mismatch found. Checks that later reads depend on come
 * first and return early; the others let the description go on, so one file can collect several
 * warnings.
 */
#include "can_image_layout.h"

#include <cstring>
#include <string>

#include "checksums/crc32.h"

namespace qhn::cli {

namespace {

// Header: magic, format version (16 bits), version text (10 bytes, zero-padded), payload length
// (32 bits); then the payload and its CRC-32. Numbers are little-endian.
constexpr char kMagic[4] = {'Q', 'C', 'A', 'N'};
constexpr uint16_t kFormatVersion = 1;
constexpr size_t kFormatVersionOffset = 4;
constexpr size_t kVersionOffset = 6;
constexpr size_t kVersionChars = 10;
constexpr size_t kLengthOffset = 16;
// Sum of the fields: 4 + 2 + 10 + 4.
constexpr size_t kHeaderBytes = 20;
constexpr size_t kTrailerBytes = 4;

uint32_t littleEndian(const uint8_t* bytes, size_t count) {
    uint32_t value = 0;
    // Starts from the last, most significant byte: 01 02 gives 0x02, then 0x0201. The result holds
    // 4 bytes at most.
    for (size_t i = count; i-- > 0;) value = (value << 8) | bytes[i];
    return value;
}

}  // namespace

uint64_t canPayloadBytes(uint64_t fileBytes) {
    // The comparison keeps the unsigned subtraction from wrapping: 24 bytes or fewer give 0, 1024
    // give 1000.
    return fileBytes > kHeaderBytes + kTrailerBytes ? fileBytes - kHeaderBytes - kTrailerBytes : 0;
}

void describeCanImage(const std::vector<uint8_t>& bytes, ImageDescription& description) {
    if (bytes.size() < kHeaderBytes) {
        description.warnings.push_back("the file (" + std::to_string(bytes.size()) +
                                       " bytes) is shorter than a CAN image's header");
        return;
    }
    if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        description.warnings.push_back("the file does not begin with QCAN: it is no CAN image");
    }
    const uint32_t format = littleEndian(bytes.data() + kFormatVersionOffset, 2);
    if (format != kFormatVersion) {
        description.warnings.push_back("the image format version is " + std::to_string(format) +
                                       ", not 1");
    }
    const char* version = reinterpret_cast<const char*>(bytes.data()) + kVersionOffset;
    // A version that fills its 10 bytes has no terminating zero, so the length is bounded.
    description.version.assign(version, strnlen(version, kVersionChars));
    // The - 1 leaves out the tag's terminating zero.
    description.modelTag = description.version.substr(0, sizeof kCanModelTag - 1);
    if (description.modelTag == kCanModelTag) {
        description.model = "CAN module of the QHN5876 and QHN6958";
    } else {
        description.warnings.push_back(std::string("the version does not begin with ") +
                                       kCanModelTag + ", the CAN module's tag");
    }
    const uint64_t declared = littleEndian(bytes.data() + kLengthOffset, 4);
    description.applicationBytes = declared;
    // Computed in 64 bits, so even a declared length of 0xFFFFFFFF does not wrap.
    const uint64_t expectedSize = kHeaderBytes + declared + kTrailerBytes;
    // This must precede the CRC check: an exact size match is what keeps the payload and trailer
    // reads inside the buffer.
    if (bytes.size() != expectedSize) {
        description.warnings.push_back("the header announces " + std::to_string(declared) +
                                       " bytes of payload, so the file "
                                       "should hold " +
                                       std::to_string(expectedSize) + " bytes, not " +
                                       std::to_string(bytes.size()) +
                                       ": it is cut short or has bytes appended");
        return;
    }
    if (declared == 0) {
        description.warnings.push_back("the payload is empty: there is no firmware to write");
        return;
    }
    const uint8_t* payload = bytes.data() + kHeaderBytes;
    const uint32_t stored = littleEndian(payload + declared, kTrailerBytes);
    if (checksums::crc32(payload, declared) != stored) {
        description.warnings.push_back(
            "the payload's CRC-32 does not match the one stored "
            "after it: the image is damaged");
    }
}

}  // namespace qhn::cli
