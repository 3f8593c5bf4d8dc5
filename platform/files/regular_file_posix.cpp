#include "files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "text/utf_conversion.h"

namespace qhn::files {

OpenedFile openRegularFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return {OpenOutcome::kCannotOpen, nullptr, 0, std::strerror(errno)};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {};
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        return {OpenOutcome::kNotRegularFile, nullptr, 0, {}};
    }
    // The descriptor stays non-blocking: a read of a plain file never waits anyway, and a
    // special file that looks like one (/proc/kmsg) fails at once instead of waiting for data.
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) {
        ::close(fd);
        return {};
    }
    return {OpenOutcome::kOpened, file, static_cast<uint64_t>(info.st_size), {}};
}

OpenedFile openRegularFile(const std::u16string& path) {
    return openRegularFile(text::utf8Replacing(path).c_str());
}

}  // namespace qhn::files
