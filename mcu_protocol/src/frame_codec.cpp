/*
 * Turns request bodies into escaped frames with a CRC, and collected bytes back into checked
 * fields. The CRC is computed over the plain body and then escaped with it, so the receiving side
 * must unescape before it can compare. splitBody checks no lengths itself and relies on
 * unescapeAndCheck having returned kFrameOk.
 */
#include "mcu_protocol/frame_codec.h"

#include <algorithm>

#include "mcu_protocol/crc8.h"

namespace qhn::mcu {

namespace {

bool needsEscape(uint8_t byte) { return byte >= kEscape && byte <= 0xF3; }

}  // namespace

std::vector<uint8_t> encodeFrame(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> frame;
    // Worst case: every body byte and the CRC double, plus start and end.
    frame.reserve(2 * body.size() + 4);
    frame.push_back(kFrameStart);
    const auto put = [&frame](uint8_t byte) {
        if (needsEscape(byte)) {
            frame.push_back(kEscape);
            frame.push_back(static_cast<uint8_t>(byte - kEscape));
        } else {
            frame.push_back(byte);
        }
    };
    for (const uint8_t byte : body) put(byte);
    put(crc8(body.data(), body.size()));
    frame.push_back(kFrameEnd);
    return frame;
}

std::vector<uint8_t> encodeRequest(uint8_t frameClass, uint8_t command, const uint8_t* payload,
                                   size_t payloadSize) {
    std::vector<uint8_t> body(3 + payloadSize);
    body[0] = kTarget;
    body[1] = frameClass;
    body[2] = command;
    if (payloadSize > 0) std::copy_n(payload, payloadSize, body.begin() + 3);
    return encodeFrame(body);
}

BodyCheck unescapeAndCheck(const uint8_t* collected, size_t size, uint8_t* decoded) {
    BodyCheck check;
    size_t length = 0;
    for (size_t i = 0; i < size; ++i) {
        uint8_t byte = collected[i];
        if (byte == kEscape && i + 1 < size) {
            const uint8_t value = collected[++i];
            // The default status already reports a bad escape; decodedLength stays 0 even if bytes
            // were written.
            if (value > 0x03) return check;
            byte = static_cast<uint8_t>(kEscape + value);
        }
        decoded[length++] = byte;
    }
    check.decodedLength = length;
    // Compared before the three-byte minimum, so two bytes with a wrong CRC give kFrameBadCrc.
    if (length >= 2) {
        check.crcCompared = true;
        check.computedCrc = crc8(decoded, length - 1);
        check.receivedCrc = decoded[length - 1];
        if (check.computedCrc != check.receivedCrc) {
            check.status = kFrameBadCrc;
            return check;
        }
    }
    check.status = length < 3 ? kFrameBadEscapeOrShort : kFrameOk;
    return check;
}

FrameFields splitBody(const uint8_t* decoded, size_t length) {
    FrameFields fields;
    fields.target = decoded[0];
    fields.frameClass = decoded[1];
    fields.command = decoded[2];
    fields.payload = decoded + 3;
    // Target, class, command and CRC take four bytes, so a five-byte body has a one-byte payload.
    fields.payloadLength = length >= 4 ? static_cast<uint32_t>(length - 4) : 0;
    return fields;
}

}  // namespace qhn::mcu
