#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace qhn::checksums {

// SHA-256 over data given in pieces of any size.
class Sha256 {
  public:
    using Digest = std::array<uint8_t, 32>;

    Sha256();
    void update(const uint8_t* data, size_t size);
    // The digest of everything given; the object is spent afterwards.
    Digest finish();

  private:
    void compress(const uint8_t* block);

    std::array<uint32_t, 8> state_;
    std::array<uint8_t, 64> pending_{};
    size_t pendingBytes_ = 0;
    uint64_t totalBytes_ = 0;
};

// The digest as 64 lower-case hexadecimal digits.
std::string toHex(const Sha256::Digest& digest);

}  // namespace qhn::checksums
