#include "image_description.h"

#include "checksums/sha256.h"
#include "files/regular_file.h"
#include "printable_text.h"

namespace qhn::cli {

namespace {

// Far above any image either device takes; a larger file is not read.
constexpr uint64_t kLargestInspectedBytes = 64ull * 1024 * 1024;

void printDescription(std::FILE* out, const std::string& path,
                      const ImageDescription& description) {
    const uint64_t blocks =
        (description.applicationBytes + kImageBlockBytes - 1) / kImageBlockBytes;
    const uint64_t partial = description.applicationBytes % kImageBlockBytes;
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

}  // namespace

std::string incompleteImageWarning(uint64_t applicationBytes) {
    if (applicationBytes % kImageBlockBytes == 0) return {};
    return "the application area (" + std::to_string(applicationBytes) +
           " bytes) is not a whole number of 1024-byte blocks, which a complete image never has: "
           "the file looks cut short";
}

int inspectImage(const char* tool, const std::string& path, const ImageLayoutReader& readLayout,
                 std::FILE* out, std::FILE* err) {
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
    printDescription(out, path, description);
    return description.warnings.empty() ? 0 : 1;
}

}  // namespace qhn::cli
