#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "files/private_copy.h"
#include "files/regular_file.h"
#include "update_observer.h"

namespace qhn::cli {

// A fingerprint as given on the command line: 64 hex digits in either case, made lower-case.
// Nothing when it is not one.
std::optional<std::string> parseSha256(const std::string& text);

// An image file read once: its size, the SHA-256 of those bytes, and a private copy of them for
// the library to load, so that the fingerprint vouches for exactly what is written, whatever
// happens to the file meanwhile (a downloader that replaces it, say).
struct StagedImage {
    files::ReadOutcome outcome = files::ReadOutcome::kCannotOpen;
    uint64_t bytes = 0;
    std::string sha256;  // 64 lower-case hex digits
    std::unique_ptr<files::PrivateCopy> copy;
    std::string copyFailure;  // why no copy could be made, when read but without a copy
};

// Reads the image at `path` (at most `maxBytes`) and makes its private copy.
StagedImage stageImage(const std::string& path, uint64_t maxBytes);

// Shows the loaded image's version and fingerprint, tells the observer, and refuses an image
// whose fingerprint differs from `expectedSha256` (when given). Called after the image is loaded
// and before the device is touched.
UpdateOutcome identifyImage(const StagedImage& image, const std::string& version,
                            const std::string& expectedSha256, const UpdateObserver& observer);

}  // namespace qhn::cli
