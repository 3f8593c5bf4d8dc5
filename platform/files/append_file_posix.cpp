/*
 * Appends a text with one write call and returns an empty string on success or the reason for a
 * failure.
 */
#include "files/append_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

namespace qhn::files {

std::string appendInOneWrite(const std::string& path, const std::string& text) {
    // O_APPEND moves to the end of the file as part of each write, so concurrent writers do not
    // overwrite one another.
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    std::string error;
    if (!text.empty()) {
        ssize_t written;
        // A signal that arrives before anything is written gives EINTR, so repeating the call
        // cannot duplicate text.
        do {
            written = write(fd, text.data(), text.size());
        } while (written < 0 && errno == EINTR);
        if (written < 0) {
            error = std::strerror(errno);
        } else if (static_cast<size_t>(written) != text.size()) {
            // The remainder is not written by a second call, since another writer's line could
            // land in between.
            error = "only part of the line could be written (disk full?)";
        }
    }
    // An earlier write error is kept, as it is the cause.
    if (close(fd) != 0 && error.empty()) error = std::strerror(errno);
    return error;
}

}  // namespace qhn::files
