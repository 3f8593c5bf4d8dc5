#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qhn::mcu {

constexpr uint8_t kFrameStart = 0xF1;
constexpr uint8_t kFrameEnd = 0xF2;
constexpr uint8_t kEscape = 0xF0;
constexpr uint8_t kTarget = 0x03;
constexpr uint8_t kQueryClass = 0x02;
constexpr uint8_t kActionClass = 0x03;

// Largest escaped body the reader collects between start and end, and the size of its buffers.
constexpr size_t kMaxBodyBytes = 4096;

enum FrameStatus : int32_t {
    kFrameOk = 1,
    kFrameNothing = 0,
    kFrameNoPort = -1,
    kFrameBadEscapeOrShort = -7,
    kFrameBadCrc = -8,
    kFrameTooLong = -9,
};

// Frames a body: appends its CRC-8, escapes every byte 0xF0..0xF3 and wraps it in start and end.
std::vector<uint8_t> encodeFrame(const std::vector<uint8_t>& body);

// Builds the body target 3, class, command, payload and frames it.
std::vector<uint8_t> encodeRequest(uint8_t frameClass, uint8_t command, const uint8_t* payload,
                                   size_t payloadSize);

// Outcome of checking the bytes collected between start and end.
struct BodyCheck {
    int32_t status = kFrameBadEscapeOrShort;  // kFrameOk, kFrameBadEscapeOrShort or kFrameBadCrc
    size_t decodedLength = 0;                 // bytes written to the decoded buffer
    bool crcCompared = false;                 // a CRC was computed (decoded length at least 2)
    uint8_t computedCrc = 0;
    uint8_t receivedCrc = 0;
};

// Unescapes `size` collected bytes into `decoded` (room for `size` bytes) and checks the CRC.
// A trailing lone escape byte stands for itself.
BodyCheck unescapeAndCheck(const uint8_t* collected, size_t size, uint8_t* decoded);

// Fields of a checked body: target, class, command, then payload up to the CRC.
struct FrameFields {
    uint8_t target = 0;
    uint8_t frameClass = 0;
    uint8_t command = 0;
    const uint8_t* payload = nullptr;
    uint32_t payloadLength = 0;
};

// Splits a decoded body of at least 3 bytes.
FrameFields splitBody(const uint8_t* decoded, size_t length);

}  // namespace qhn::mcu
