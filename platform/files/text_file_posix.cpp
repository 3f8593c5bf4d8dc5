#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qhn::files {

std::string writeTextFile(const std::string& path, const std::string& contents, FileAccess access) {
    // The umask is taken off these bits: with 022, 0666 becomes 0644, while 0600 stays as it is.
    const mode_t mode = access == FileAccess::kOwnerOnly ? 0600 : 0666;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    if (fd < 0) return std::strerror(errno);
    // The mode of open applies to a new file only.
    if (access == FileAccess::kOwnerOnly && ::fchmod(fd, 0600) != 0) {
        // errno is saved first because close may overwrite it.
        const int error = errno;
        ::close(fd);
        return std::strerror(error);
    }
    std::size_t written = 0;
    // write may take fewer bytes than offered, so each round continues after those already
    // written; an interrupted call is simply repeated.
    while (written < contents.size()) {
        const ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return std::strerror(error);
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) return std::strerror(errno);
    return "";
}

std::string replaceTextFile(const std::string& path, const std::string& contents,
                            FileAccess access) {
    const std::string temporary = path + ".new." + std::to_string(::getpid());
    std::string error = writeTextFile(temporary, contents, access);
    if (error.empty() && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
    }
    if (!error.empty()) ::unlink(temporary.c_str());
    return error;
}

std::string withSystemLineEnds(const std::string& text) { return text; }

}  // namespace qhn::files
