// The image loader fed arbitrary files, through both the narrow and the wide entry. The first
// input byte picks the caller's version buffer size; the rest is the file. The version must be
// zero-terminated inside the buffer and nothing may be touched outside it.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "firmware_image.h"
#include "mcu_update/mcu_update.h"

namespace {

// The file lives in memory and is reached through its /proc path, as a real file would be.
struct MemoryFile {
    MemoryFile() : fd(memfd_create("qhn_image", 0)), path("/proc/self/fd/" + std::to_string(fd)) {}
    void replace(const uint8_t* data, size_t size) const {
        if (ftruncate(fd, 0) != 0 || (size > 0 && pwrite(fd, data, size, 0) != ssize_t(size))) {
            std::abort();
        }
    }
    int fd;
    std::string path;
};

std::u16string widened(const std::string& path) { return std::u16string(path.begin(), path.end()); }

template <typename Char>
void checkVersion(const Char* version, uint32_t size, int32_t status) {
    if (status != MCU_UPDATE_OK || size == 0) return;
    for (uint32_t i = 0; i < size; ++i) {
        if (version[i] == 0) return;
    }
    std::abort();  // no terminating zero inside the buffer
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const MemoryFile file;
    if (size == 0) return 0;
    const uint32_t versionSize = data[0] % 16;
    file.replace(data + 1, size - 1);

    // Exactly versionSize characters, each allocated on its own so any overrun is seen; the
    // characters start as non-zero so a missing terminator shows.
    qhn::mcu::FirmwareImage image;
    std::unique_ptr<char[]> narrow(new char[versionSize]);
    std::memset(narrow.get(), 'x', versionSize);
    checkVersion(narrow.get(), versionSize,
                 image.load(file.path.c_str(), narrow.get(), versionSize));

    std::unique_ptr<char16_t[]> wide(new char16_t[versionSize]);
    std::fill(wide.get(), wide.get() + versionSize, u'x');
    checkVersion(wide.get(), versionSize,
                 image.loadWide(widened(file.path).c_str(), wide.get(), versionSize));
    if (image.hasBuffer() && image.size() > 0) {
        // Touch the whole image the library recorded.
        volatile uint8_t sum = 0;
        for (uint32_t i = 0; i < image.size(); ++i) sum = sum + image.data()[i];
    }
    return 0;
}
