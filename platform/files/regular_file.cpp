/*
 * Reads a whole file into memory piece by piece, under a limit the caller sets. openRegularFile
 * supplies the stream and the reported size; from there the outcome steers the loop and picks the
 * message at the end. Bytes are handed out only when their count equals the reported size.
 */
#include "files/regular_file.h"

namespace qhn::files {

namespace {

constexpr size_t kReadPieceBytes = 64 * 1024;

// One line for the technician on a file not read.
std::string failureOf(ReadOutcome outcome, uint64_t maxBytes) {
    switch (outcome) {
        case ReadOutcome::kRead:
        case ReadOutcome::kCannotOpen:
            break;
        case ReadOutcome::kNotRegularFile:
            return "not a regular file";
        case ReadOutcome::kTooLarge:
            return "larger than " + std::to_string(maxBytes) + " bytes";
        case ReadOutcome::kReadFailed:
            return "it cannot be read whole (a read failed or would have waited, or it holds other "
                   "than the size it reports)";
    }
    return "it cannot be opened";
}

}  // namespace

FileBytes readRegularFile(const std::string& path, uint64_t maxBytes) {
    const OpenedFile opened = openRegularFile(path.c_str());
    switch (opened.outcome) {
        case OpenOutcome::kCannotOpen:
            return {ReadOutcome::kCannotOpen,
                    {},
                    opened.failure.empty() ? failureOf(ReadOutcome::kCannotOpen, maxBytes)
                                           : opened.failure};
        case OpenOutcome::kNotRegularFile:
            return {ReadOutcome::kNotRegularFile, {}, failureOf(ReadOutcome::kNotRegularFile, 0)};
        case OpenOutcome::kOpened:
            break;
    }
    FileBytes read{ReadOutcome::kRead, {}, {}};
    // The stream is open by now, so a refusal for size skips the loop but still reaches the fclose
    // below.
    if (opened.size > maxBytes) read.outcome = ReadOutcome::kTooLarge;
    // A file that holds other than the size it reports is a special file that looks like a
    // plain one (/proc/self/status), or one being written: not taken.
    while (read.outcome == ReadOutcome::kRead && !std::feof(opened.file)) {
        const size_t before = read.bytes.size();
        // Grows by a full piece, then shrinks to what arrived: an 11-byte file makes the vector
        // 65536 bytes long, then 11.
        read.bytes.resize(before + kReadPieceBytes);
        const size_t got = std::fread(read.bytes.data() + before, 1, kReadPieceBytes, opened.file);
        read.bytes.resize(before + got);
        if (std::ferror(opened.file)) read.outcome = ReadOutcome::kReadFailed;
        // Checked after each piece, so a file that grows while it is read passes the limit by at
        // most one piece before the loop ends.
        if (read.bytes.size() > maxBytes) read.outcome = ReadOutcome::kTooLarge;
    }
    std::fclose(opened.file);
    if (read.outcome == ReadOutcome::kRead && read.bytes.size() != opened.size) {
        read.outcome = ReadOutcome::kReadFailed;
    }
    if (read.outcome != ReadOutcome::kRead) {
        read.bytes.clear();
        read.failure = failureOf(read.outcome, maxBytes);
    }
    return read;
}

}  // namespace qhn::files
