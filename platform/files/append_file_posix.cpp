#include "files/append_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace qhn::files {

namespace {

// Writes `text` at the end of the file, the appenders taking turns through a lock on the file,
// and takes a part written back off again (a full disk), so the file ends where it did.
std::string appendWhole(int fd, const std::string& text) {
    while (flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) return std::strerror(errno);
    }
    std::string error;
    struct stat before {};
    if (fstat(fd, &before) != 0) {
        error = std::strerror(errno);
    } else {
        ssize_t written;
        do {
            written = write(fd, text.data(), text.size());
        } while (written < 0 && errno == EINTR);
        if (written < 0) {
            error = std::strerror(errno);
        } else if (static_cast<size_t>(written) != text.size()) {
            error = "only part of the line could be written (disk full?); that part is undone";
            if (ftruncate(fd, before.st_size) != 0) {
                error =
                    "only part of the line could be written (disk full?), and it cannot be "
                    "undone: " +
                    std::string(std::strerror(errno));
            }
        }
    }
    flock(fd, LOCK_UN);
    return error;
}

}  // namespace

std::string appendInOneWrite(const std::string& path, const std::string& text) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string error = text.empty() ? std::string() : appendWhole(fd, text);
    if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

}  // namespace qhn::files
