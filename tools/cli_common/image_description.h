#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace qhn::cli {

// Both devices take their application area in blocks of this size.
constexpr uint64_t kImageBlockBytes = 1024;

// The warning for an application area that does not end on a block boundary, or empty.
std::string incompleteImageWarning(uint64_t applicationBytes);

// What --inspect tells about an image file, without a device.
struct ImageDescription {
    std::string modelTag;  // the first five characters of the version text
    std::string model;     // the model the tag stands for, or empty when none
    std::string version;   // as the image holds it
    uint64_t fileBytes = 0;
    uint64_t applicationBytes = 0;
    std::string sha256;
    std::vector<std::string> warnings;
};

// Fills in what the image's layout tells (tag, model, version, application bytes and the
// layout's own warnings) from the file's bytes.
using ImageLayoutReader =
    std::function<void(const std::vector<uint8_t>& bytes, ImageDescription& description)>;

// What an inspection holds the image against, as the update would: the model named with
// --model (empty: any), the fingerprint of --expect-sha256 (empty: any); and how it is shown.
struct InspectRequest {
    std::string model;
    std::string expectSha256;
    bool json = false;  // one JSON document instead of "Name: value" lines
};

// Reads the file, describes it through `readLayout` and prints the description to `out`, one
// "Name: value" line each, warnings last (an image for another model or with another
// fingerprint than asked for among them). Returns the exit status: 0 for an image without
// warnings, 1 for one with warnings or a file that cannot be read (the reason on `err`).
int inspectImage(const char* tool, const std::string& path, const ImageLayoutReader& readLayout,
                 const InspectRequest& request, std::FILE* out, std::FILE* err);

}  // namespace qhn::cli
