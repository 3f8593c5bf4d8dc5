// SHA-256 against the test vectors published with FIPS 180 (NIST's examples), and CRC-32 against
// its standard check value.
#include <gtest/gtest.h>

#include <string>

#include "checksums/crc32.h"
#include "checksums/sha256.h"

namespace qhn::checksums {
namespace {

const uint8_t* bytesOf(const std::string& text) {
    return reinterpret_cast<const uint8_t*>(text.data());
}

// The digest of `text` given in pieces of `piece` bytes (0: all at once).
std::string sha256Hex(const std::string& text, size_t piece = 0) {
    Sha256 sha;
    if (piece == 0) piece = text.size() + 1;
    for (size_t at = 0; at < text.size(); at += piece) {
        sha.update(bytesOf(text) + at, std::min(piece, text.size() - at));
    }
    return toHex(sha.finish());
}

TEST(Sha256, MatchesThePublishedTestVectors) {
    const struct {
        std::string message;
        const char* digest;
    } cases[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
         "lmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.substr(0, 16));
        EXPECT_EQ(sha256Hex(c.message), c.digest);
    }
}

TEST(Sha256, GivesTheSameDigestWhateverThePiecesAroundTheBlockEdges) {
    // 55, 56 and 64 bytes put the padding at the edges: room for the length or not.
    for (const size_t length : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 1000u}) {
        SCOPED_TRACE(length);
        std::string message;
        for (size_t i = 0; i < length; ++i) message += static_cast<char>('a' + i % 26);
        const std::string whole = sha256Hex(message);
        for (const size_t piece : {1u, 3u, 63u, 64u, 65u})
            EXPECT_EQ(sha256Hex(message, piece), whole);
    }
}

TEST(Crc32, MatchesTheStandardCheckValue) {
    const std::string text = "123456789";
    EXPECT_EQ(crc32(bytesOf(text), text.size()), 0xCBF43926u);
}

}  // namespace
}  // namespace qhn::checksums
