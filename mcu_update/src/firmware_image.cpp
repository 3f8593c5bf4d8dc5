#include "firmware_image.h"

#include <new>
#include <string>

#include "image_layout.h"
#include "utf16.h"

namespace qhn::mcu {

namespace {

constexpr size_t kSizingChunk = 100;

template <typename Char>
void copyVersion(const uint8_t* image, uint32_t size, Char* version, uint32_t versionSize) {
    if (size <= kVersionBlockOffset + kVersionStringLength || version == nullptr ||
        versionSize == 0) {
        return;
    }
    uint32_t copied = 0;
    while (copied < kVersionStringLength && copied < versionSize - 1) {
        version[copied] = static_cast<Char>(image[kVersionBlockOffset + copied]);
        ++copied;
    }
    version[copied] = 0;
}

}  // namespace

std::unique_ptr<uint8_t[]> allocateImageBuffer(size_t size) {
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

int32_t FirmwareImage::load(const char* path, char* version, uint32_t versionSize) {
    std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr;
    if (file == nullptr) return kImageCannotOpen;
    return loadOpened(file, version, versionSize);
}

int32_t FirmwareImage::loadWide(const char16_t* path, char16_t* version, uint32_t versionSize) {
    std::FILE* file = path != nullptr ? std::fopen(utf16ToUtf8(path).c_str(), "rb") : nullptr;
    if (file == nullptr) return kImageCannotOpen;
    return loadOpened(file, version, versionSize);
}

template <typename Char>
int32_t FirmwareImage::loadOpened(std::FILE* file, Char* version, uint32_t versionSize) {
    const uint64_t total = measure(file);
    int32_t status = kImageLoaded;
    if (total > maxFileSize_) {
        status = kImageTooLarge;
    } else if (total == 0) {
        status = kImageEmpty;
    } else if (std::fseek(file, 0, SEEK_SET) != 0) {
        status = kImageRewindFailed;
    } else {
        buffer_.reset();
        size_ = 0;
        buffer_ = allocate_(static_cast<size_t>(total) + 1);
        if (buffer_) {
            size_ = static_cast<uint32_t>(std::fread(buffer_.get(), 1, total, file));
            copyVersion(buffer_.get(), size_, version, versionSize);
        } else {
            status = kImageNoMemory;
        }
    }
    std::fclose(file);
    return status;
}

uint64_t FirmwareImage::measure(std::FILE* file) const {
    uint8_t scratch[kSizingChunk];
    uint64_t total = 0;
    while (!std::feof(file) && total <= maxFileSize_) {
        const size_t got = std::fread(scratch, 1, sizeof scratch, file);
        if (std::ferror(file)) {
            std::perror("Read error");
            break;
        }
        total += got;
    }
    return total;
}

}  // namespace qhn::mcu
