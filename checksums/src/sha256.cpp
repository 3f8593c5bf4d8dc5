/*
 * Computes SHA-256 incrementally. Input of any size is gathered in a 64-byte buffer, and each full
 * buffer is mixed into the eight state words by compress. The finishing step sends its padding
 * through the same update path, which changes the buffer, byte count and state, so an object gives
 * one digest only.
 */
#include "checksums/sha256.h"

#include <algorithm>

namespace qhn::checksums {

namespace {

// The first 32 bits of the fractional parts of the cube roots of the first 64 primes.
constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// The first 32 bits of the fractional parts of the square roots of the first 8 primes.
constexpr std::array<uint32_t, 8> kInitialState = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

constexpr size_t kBlockBytes = 64;
constexpr size_t kLengthBytes = 8;

// Needs bits from 1 to 31, as 0 would shift by the full 32 bits, which is undefined. The callers
// here pass constants from 2 to 25.
uint32_t rotateRight(uint32_t value, int bits) { return (value >> bits) | (value << (32 - bits)); }

// Bytes 61 62 63 80 become 0x61626380. Widening before the shift keeps a high first byte from
// overflowing a signed int.
uint32_t bigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

}  // namespace

Sha256::Sha256() : state_(kInitialState) {}

void Sha256::update(const uint8_t* data, size_t size) {
    totalBytes_ += size;
    while (size > 0) {
        // With 60 bytes pending and 10 given, 4 complete the block and the other 6 start the next
        // one.
        const size_t taken = std::min(size, kBlockBytes - pendingBytes_);
        std::copy(data, data + taken, pending_.begin() + pendingBytes_);
        pendingBytes_ += taken;
        data += taken;
        size -= taken;
        // A full buffer is emptied at once, so there is room for at least one byte whenever the
        // loop starts and it cannot stall.
        if (pendingBytes_ == kBlockBytes) {
            compress(pending_.data());
            pendingBytes_ = 0;
        }
    }
}

Sha256::Digest Sha256::finish() {
    // Padding: one bit, zeros up to 8 bytes before a block's end, then the length in bits.
    const uint64_t totalBits = totalBytes_ * 8;
    const uint8_t marker = 0x80;
    // The padding calls also raise totalBytes_, which is why the bit length was taken first. For
    // "abc" the marker is byte 4 and 52 zeros lead to 56. A 56-byte message has no room left for
    // the length, so 63 zeros run through the block's end to position 56 of the next.
    update(&marker, 1);
    const uint8_t zero = 0;
    while (pendingBytes_ != kBlockBytes - kLengthBytes) update(&zero, 1);
    uint8_t length[kLengthBytes];
    for (size_t i = 0; i < kLengthBytes; ++i) {
        // Most significant byte first: the 24 bits of "abc" give seven zero bytes and then 0x18.
        length[i] = static_cast<uint8_t>(totalBits >> (8 * (kLengthBytes - 1 - i)));
    }
    // These 8 bytes fill the block from 56 to 64 and so trigger the last compress; the state is
    // final only after this call.
    update(length, kLengthBytes);

    Digest digest{};
    for (size_t i = 0; i < state_.size(); ++i) {
        for (size_t byte = 0; byte < 4; ++byte) {
            digest[4 * i + byte] = static_cast<uint8_t>(state_[i] >> (24 - 8 * byte));
        }
    }
    return digest;
}

// Reads exactly 64 bytes from block and folds them into state_.
void Sha256::compress(const uint8_t* block) {
    uint32_t schedule[64];
    for (size_t t = 0; t < 16; ++t) schedule[t] = bigEndian32(block + 4 * t);
    for (size_t t = 16; t < 64; ++t) {
        const uint32_t w15 = schedule[t - 15];
        const uint32_t w2 = schedule[t - 2];
        const uint32_t sigma0 = rotateRight(w15, 7) ^ rotateRight(w15, 18) ^ (w15 >> 3);
        const uint32_t sigma1 = rotateRight(w2, 17) ^ rotateRight(w2, 19) ^ (w2 >> 10);
        // The sums here and in the rounds rely on unsigned arithmetic wrapping modulo 2^32.
        schedule[t] = schedule[t - 16] + sigma0 + schedule[t - 7] + sigma1;
    }
    uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (size_t t = 0; t < 64; ++t) {
        const uint32_t sum1 = rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25);
        const uint32_t choose = (e & f) ^ (~e & g);
        const uint32_t temp1 = h + sum1 + choose + kRoundConstants[t] + schedule[t];
        const uint32_t sum0 = rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22);
        const uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const uint32_t temp2 = sum0 + majority;
        // The order matters: each variable takes its neighbour's old value before that neighbour
        // is overwritten, and e must use d before d changes.
        h = g;
        g = f;
        f = e;
        e = d + temp1;
        d = c;
        c = b;
        b = a;
        a = temp1 + temp2;
    }
    const uint32_t worked[8] = {a, b, c, d, e, f, g, h};
    // Adding to the old state, not replacing it, chains this block to the ones before it.
    for (size_t i = 0; i < state_.size(); ++i) state_[i] += worked[i];
}

std::string toHex(const Sha256::Digest& digest) {
    static constexpr char kHexDigits[] = "0123456789abcdef";
    std::string hex;
    for (const uint8_t byte : digest) {
        // The high half comes first, so 0xBA becomes "ba" and 0x05 keeps its leading zero.
        hex += kHexDigits[byte >> 4];
        hex += kHexDigits[byte & 0x0F];
    }
    return hex;
}

}  // namespace qhn::checksums
