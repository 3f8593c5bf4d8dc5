#include "image_fingerprint.h"

#include "checksums/sha256.h"
#include "printable_text.h"

namespace qhn::cli {

namespace {

constexpr size_t kSha256HexDigits = 64;

}  // namespace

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

StagedImage stageImage(const std::string& path, uint64_t maxBytes) {
    files::FileBytes read = files::readRegularFile(path, maxBytes);
    StagedImage staged;
    staged.outcome = read.outcome;
    if (read.outcome != files::ReadOutcome::kRead) return staged;
    staged.bytes = read.bytes.size();
    checksums::Sha256 sha;
    sha.update(read.bytes.data(), read.bytes.size());
    staged.sha256 = checksums::toHex(sha.finish());
    staged.copy = files::PrivateCopy::make(read.bytes, "image.BIN", staged.copyFailure);
    return staged;
}

UpdateOutcome identifyImage(const StagedImage& image, const std::string& version,
                            const std::string& expectedSha256, const UpdateObserver& observer) {
    observer.info("Image version " + printableText(version));
    observer.info("Image SHA-256 " + image.sha256);
    observer.imageIdentified({version, image.sha256});
    if (!expectedSha256.empty() && image.sha256 != expectedSha256) {
        return {UpdateResult::kFailed, "the image's SHA-256 is " + image.sha256 +
                                           ", not the expected " + expectedSha256 +
                                           "; nothing was written"};
    }
    return {UpdateResult::kUpdated, {}};
}

}  // namespace qhn::cli
