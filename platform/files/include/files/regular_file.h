#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace qhn::files {

enum class OpenOutcome {
    kOpened,
    kCannotOpen,
    kNotRegularFile,  // a directory, FIFO, device or socket
};

struct OpenedFile {
    OpenOutcome outcome = OpenOutcome::kCannotOpen;
    std::FILE* file = nullptr;  // the caller closes it; set only when opened
    uint64_t size = 0;          // the size the file system reports
    std::string failure;        // the system's reason when it could not be opened
};

// Opens `path` for binary reading when it names a regular file. Neither the open nor a read
// waits: a FIFO without a writer (or a device that waits for a carrier) is refused at once, and a
// read of a special file that would wait for data fails. A narrow path is in the system code
// page, as every narrow name and text (the ANSI code page on Windows; a name with a broken
// character is refused); a wide one is UTF-16, which names any file on Windows and is opened in
// UTF-8 elsewhere (a lone surrogate becoming U+FFFD).
OpenedFile openRegularFile(const char* path);
OpenedFile openRegularFile(const std::u16string& path);

enum class ReadOutcome { kRead, kCannotOpen, kNotRegularFile, kTooLarge, kReadFailed };

struct FileBytes {
    ReadOutcome outcome = ReadOutcome::kCannotOpen;
    std::vector<uint8_t> bytes;  // the whole file when read
    std::string failure;         // one line for the technician when not read
};

// The whole regular file at `path`, read as openRegularFile opens it (nothing waits); refused
// past `maxBytes` before a byte is read or when it holds more, and when it holds other than the
// size it reports. What every tool reads a user's file with: images, fingerprints, profiles.
FileBytes readRegularFile(const std::string& path, uint64_t maxBytes);

}  // namespace qhn::files
