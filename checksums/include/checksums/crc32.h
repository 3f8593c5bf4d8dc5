#pragma once

#include <cstddef>
#include <cstdint>

namespace qhn::checksums {

// CRC-32 as used by zlib and Ethernet: reflected polynomial 0xEDB88320, initial value and final
// XOR 0xFFFFFFFF. crc32("123456789") == 0xCBF43926.
uint32_t crc32(const uint8_t* data, size_t size);

}  // namespace qhn::checksums
