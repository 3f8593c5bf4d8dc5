#include "files/text_file.h"

#include "files/regular_file.h"

namespace qhn::files {

namespace {

// Far above any profile or state file: a larger one is refused with one line, unread.
constexpr uint64_t kLargestTextFileBytes = 4 * 1024 * 1024;

}  // namespace

std::string readTextFile(const std::string& path, std::string& contents) {
    const FileBytes read = readRegularFile(path, kLargestTextFileBytes);
    if (read.outcome != ReadOutcome::kRead) return read.failure;
    contents.assign(read.bytes.begin(), read.bytes.end());
    return "";
}

}  // namespace qhn::files
