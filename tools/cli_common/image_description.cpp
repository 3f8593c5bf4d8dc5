#include "image_description.h"

#include "checksums/sha256.h"
#include "files/regular_file.h"
#include "printable_text.h"
#include "text/json_value.h"

namespace qhn::cli {

namespace {

// Far above any image either device takes; a larger file is not read.
constexpr uint64_t kLargestInspectedBytes = 64ull * 1024 * 1024;

void printDescription(std::FILE* out, const std::string& path,
                      const ImageDescription& description) {
    // Rounds up so that a partial last block counts: 2500 bytes give (2500 + 1023) / 1024 = 3
    // blocks, with 2500 % 1024 = 452 bytes in the last.
    const uint64_t blocks =
        (description.applicationBytes + kImageBlockBytes - 1) / kImageBlockBytes;
    const uint64_t partial = description.applicationBytes % kImageBlockBytes;
    // The path, tag and version are escaped by printableText because they come from outside; the
    // model name, hash and warnings are printed as they are.
    std::fprintf(out, "Image:             %s\n", printableText(path).c_str());
    const std::string model = description.model.empty() ? "no known model" : description.model;
    std::fprintf(out, "Model tag:         %s (%s)\n", printableText(description.modelTag).c_str(),
                 model.c_str());
    std::fprintf(out, "Version:           %s\n", printableText(description.version).c_str());
    std::fprintf(out, "Size:              %llu bytes\n",
                 static_cast<unsigned long long>(description.fileBytes));
    std::fprintf(out, "Application:       %llu bytes in %llu blocks of 1024 bytes\n",
                 static_cast<unsigned long long>(description.applicationBytes),
                 static_cast<unsigned long long>(blocks));
    if (partial == 0) {
        std::fprintf(out, "Last block:        whole\n");
    } else {
        std::fprintf(out, "Last block:        partial (%llu of 1024 bytes)\n",
                     static_cast<unsigned long long>(partial));
    }
    std::fprintf(out, "SHA-256:           %s\n", description.sha256.c_str());
    for (const std::string& warning : description.warnings) {
        std::fprintf(out, "Warning: %s\n", warning.c_str());
    }
}

void printJson(std::FILE* out, const std::string& path, const ImageDescription& description) {
    text::Json warnings = text::Json::Array();
    for (const std::string& warning : description.warnings) warnings.Add(warning);
    const auto count = [](uint64_t value) { return static_cast<long long>(value); };
    const std::string document =
        text::Json::Object()
            .Set("image", path)
            .Set("model_tag", description.modelTag)
            .Set("model", description.model)
            .Set("version", description.version)
            .Set("size", count(description.fileBytes))
            .Set("application_bytes", count(description.applicationBytes))
            .Set("blocks",
                 count((description.applicationBytes + kImageBlockBytes - 1) / kImageBlockBytes))
            .Set("last_block_whole", description.applicationBytes % kImageBlockBytes == 0)
            .Set("sha256", description.sha256)
            .Set("warnings", std::move(warnings))
            .Text();
    std::fprintf(out, "%s\n", document.c_str());
}

// The warnings of an image held against what the update would ask of it.
void holdAgainst(const InspectRequest& request, ImageDescription& description) {
    if (!request.model.empty() && description.model != request.model) {
        description.warnings.push_back((description.model.empty()
                                            ? "the image is for no known model"
                                            : "the image is for the " + description.model) +
                                       ", not for the " + request.model + " that --model names");
    }
    if (!request.expectSha256.empty() && description.sha256 != request.expectSha256) {
        description.warnings.push_back("the image's SHA-256 is " + description.sha256 +
                                       ", not the expected " + request.expectSha256);
    }
}

}  // namespace

std::string incompleteImageWarning(uint64_t applicationBytes) {
    // Zero passes as a whole number of blocks, so an empty application area gives no warning here.
    if (applicationBytes % kImageBlockBytes == 0) return {};
    return "the application area (" + std::to_string(applicationBytes) +
           " bytes) is not a whole number of 1024-byte blocks, which a complete image never has: "
           "the file looks cut short";
}

int inspectImage(const char* tool, const std::string& path, const ImageLayoutReader& readLayout,
                 const InspectRequest& request, std::FILE* out, std::FILE* err) {
    const files::FileBytes read = files::readRegularFile(path, kLargestInspectedBytes);
    if (read.outcome != files::ReadOutcome::kRead) {
        std::fprintf(err, "%s: the image %s cannot be inspected: %s\n", tool,
                     printableText(path).c_str(), read.failure.c_str());
        return 1;
    }
    const std::vector<uint8_t>& bytes = read.bytes;
    ImageDescription description;
    description.fileBytes = bytes.size();
    checksums::Sha256 sha;
    sha.update(bytes.data(), bytes.size());
    description.sha256 = checksums::toHex(sha.finish());
    readLayout(bytes, description);
    const std::string incomplete = incompleteImageWarning(description.applicationBytes);
    if (!incomplete.empty()) description.warnings.push_back(incomplete);
    holdAgainst(request, description);
    if (request.json) {
        printJson(out, path, description);
    } else {
        printDescription(out, path, description);
    }
    return description.warnings.empty() ? 0 : 1;
}

}  // namespace qhn::cli
