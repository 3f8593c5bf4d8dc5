#pragma once

#include <cstdint>
#include <cstdio>

namespace qhn::mcu {

enum class OpenOutcome {
    kOpened,
    kCannotOpen,
    kNotRegularFile,  // a directory, FIFO, device or socket
};

struct OpenedFile {
    OpenOutcome outcome = OpenOutcome::kCannotOpen;
    std::FILE* file = nullptr;  // the caller closes it; set only when opened
    uint64_t size = 0;          // the size the file system reports
};

// Opens `path` (UTF-8 on Windows) for binary reading when it names a regular file. Neither the
// open nor a read waits: a FIFO without a writer (or a device that waits for a carrier) is
// refused at once, and a read of a special file that would wait for data fails.
OpenedFile openRegularFile(const char* path);

}  // namespace qhn::mcu
