/*
 * Hashes an image file piece by piece and compares the digest with an expected one, if given. The
 * comparison in identifyImage is a plain string match, so it relies on parseSha256 having made the
 * user's digits lower-case like those of fileSha256.
 */
#include "image_fingerprint.h"

#include <fstream>

#include "checksums/sha256.h"
#include "printable_text.h"

namespace qhn::cli {

namespace {

constexpr size_t kReadPieceBytes = 64 * 1024;
constexpr size_t kSha256HexDigits = 64;

}  // namespace

std::optional<std::string> fileSha256(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    checksums::Sha256 sha;
    std::vector<char> piece(kReadPieceBytes);
    // The last read usually comes up short and sets failbit as well as eofbit, so gcount tells how
    // much to hash: 100000 bytes arrive as 65536 and 34464. Only badbit counts as a read error.
    while (in) {
        in.read(piece.data(), static_cast<std::streamsize>(piece.size()));
        sha.update(reinterpret_cast<const uint8_t*>(piece.data()),
                   static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return std::nullopt;
    return checksums::toHex(sha.finish());
}

std::optional<std::string> parseSha256(const std::string& text) {
    if (text.size() != kSha256HexDigits) return std::nullopt;
    std::string lower;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) {
            lower += c;
        } else if (c >= 'A' && c <= 'F') {
            lower += static_cast<char>(c - 'A' + 'a');
        } else {
            return std::nullopt;
        }
    }
    return lower;
}

UpdateOutcome identifyImage(const std::string& path, const std::string& version,
                            const std::string& expectedSha256, const UpdateObserver& observer) {
    observer.info("Image version " + printableText(version));
    const std::optional<std::string> sha256 = fileSha256(path);
    if (!sha256) {
        return {UpdateResult::kFailed, "the image file could not be read for its fingerprint"};
    }
    observer.info("Image SHA-256 " + *sha256);
    // The observer is told before the comparison, so the record of a refused image still holds its
    // version and hash.
    observer.imageIdentified({version, *sha256});
    if (!expectedSha256.empty() && *sha256 != expectedSha256) {
        return {UpdateResult::kFailed, "the image's SHA-256 is " + *sha256 + ", not the expected " +
                                           expectedSha256 + "; nothing was written"};
    }
    // Here kUpdated means no more than that the image was accepted and the update may go on.
    return {UpdateResult::kUpdated, {}};
}

}  // namespace qhn::cli
