#include "png_file.h"

#include <algorithm>
#include <cstdint>

#include "checksums/crc32.h"

namespace qhn::shell {

namespace {

constexpr size_t kLargestStoredBlock = 0xFFFF;

void appendBigEndian(std::string& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>(value >> shift));
}

// A chunk: length, type, data and the CRC-32 of type and data.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    appendBigEndian(out,
                    checksums::crc32(reinterpret_cast<const uint8_t*>(typed.data()), typed.size()));
}

uint32_t adler32(const std::string& data) {
    uint32_t a = 1, b = 0;
    for (const char byte : data) {
        a = (a + static_cast<uint8_t>(byte)) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string zlibStored(const std::string& data) {
    std::string out("\x78\x01", 2);
    size_t offset = 0;
    do {
        const size_t length = std::min(kLargestStoredBlock, data.size() - offset);
        const bool last = offset + length == data.size();
        out.push_back(last ? '\x01' : '\x00');
        const auto word = static_cast<uint16_t>(length);
        for (const uint16_t half : {word, static_cast<uint16_t>(~word)}) {
            out.push_back(static_cast<char>(half & 0xFFu));
            out.push_back(static_cast<char>(half >> 8));
        }
        out.append(data, offset, length);
        offset += length;
    } while (offset < data.size());
    appendBigEndian(out, adler32(data));
    return out;
}

}  // namespace

std::string pngFileBytes(const ui::Icon& icon) {
    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(icon.width));
    appendBigEndian(header, static_cast<uint32_t>(icon.height));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, flat

    // Each row: filter type 0 (none), then each pixel as red, green, blue, alpha.
    std::string rows;
    for (int y = 0; y < icon.height; ++y) {
        rows.push_back('\0');
        for (int x = 0; x < icon.width; ++x) {
            const uint32_t argb = icon.argb[static_cast<size_t>(y * icon.width + x)];
            for (const int shift : {16, 8, 0, 24}) rows.push_back(static_cast<char>(argb >> shift));
        }
    }

    std::string out("\x89PNG\r\n\x1A\n", 8);
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", zlibStored(rows));
    appendChunk(out, "IEND", "");
    return out;
}

}  // namespace qhn::shell
