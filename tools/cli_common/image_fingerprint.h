#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "update_observer.h"

namespace qhn::cli {

// The SHA-256 of a file's contents as 64 lower-case hex digits; nothing when it cannot be read.
std::optional<std::string> fileSha256(const std::string& path);

// A fingerprint as given on the command line: 64 hex digits in either case, made lower-case.
// Nothing when it is not one.
std::optional<std::string> parseSha256(const std::string& text);

// Shows the loaded image's version and fingerprint, tells the observer, and refuses an image
// whose fingerprint differs from `expectedSha256` (when given). Called after the image is loaded
// and before the device is touched.
UpdateOutcome identifyImage(const std::string& path, const std::string& version,
                            const std::string& expectedSha256, const UpdateObserver& observer);

}  // namespace qhn::cli
