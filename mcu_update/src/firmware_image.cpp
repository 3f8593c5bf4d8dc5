#include "firmware_image.h"

#include <new>
#include <string>

#include "files/regular_file.h"
#include "mcu_protocol/image_layout.h"
#include "mcu_update/mcu_update.h"

namespace qhn::mcu {

namespace {

constexpr size_t kSizingChunk = 100;

// Widens each version byte to Char and ends the text with a zero. A versionSize of 8 leaves room
// for at most 7 characters. The image must already be known to reach past the version block.
template <typename Char>
void copyVersion(const uint8_t* image, Char* version, uint32_t versionSize) {
    // Size zero has to leave here, since versionSize - 1 below would wrap to the largest 32-bit
    // value.
    if (version == nullptr || versionSize == 0) return;
    uint32_t copied = 0;
    while (copied < kVersionStringLength && copied < versionSize - 1) {
        version[copied] = static_cast<Char>(image[kVersionBlockOffset + copied]);
        ++copied;
    }
    version[copied] = 0;
}

// Only an image with bytes beyond the version block's page has an application area to write.
bool holdsApplication(uint64_t size) { return size > kApplicationOffset; }

// A complete image's application area is whole blocks; a partial last one means a cut file,
// which written with padding would pass its own check.
bool endsOnABlock(uint64_t size) { return (size - kApplicationOffset) % kBlockSize == 0; }

}  // namespace

std::unique_ptr<uint8_t[]> allocateImageBuffer(size_t size) {
    // The non-throwing form yields null when memory runs out, which the load turns into a result
    // code. The bytes start uninitialised.
    return std::unique_ptr<uint8_t[]>(new (std::nothrow) uint8_t[size]);
}

// The narrow path is in the system code page (the ANSI code page on Windows), the wide one UTF-16.
int32_t FirmwareImage::load(const char* path, char* version, uint32_t versionSize) {
    if (path == nullptr) return MCU_UPDATE_LOAD_CANNOT_OPEN;
    return loadFrom(files::openRegularFile(path), version, versionSize);
}

int32_t FirmwareImage::loadWide(const char16_t* path, char16_t* version, uint32_t versionSize) {
    if (path == nullptr) return MCU_UPDATE_LOAD_CANNOT_OPEN;
    return loadFrom(files::openRegularFile(std::u16string(path)), version, versionSize);
}

template <typename Char>
int32_t FirmwareImage::loadFrom(const files::OpenedFile& opened, Char* version,
                                uint32_t versionSize) {
    switch (opened.outcome) {
        case files::OpenOutcome::kCannotOpen:
            return MCU_UPDATE_LOAD_CANNOT_OPEN;
        case files::OpenOutcome::kNotRegularFile:
            return MCU_UPDATE_LOAD_NOT_A_FILE;
        case files::OpenOutcome::kOpened:
            break;
    }
    // The file system's size refuses a huge file before a single byte is read.
    const int32_t status = opened.size > maxFileSize_
                               ? MCU_UPDATE_LOAD_TOO_LARGE
                               : loadOpened(opened.file, opened.size, version, versionSize);
    std::fclose(opened.file);
    return status;
}

template <typename Char>
int32_t FirmwareImage::loadOpened(std::FILE* file, uint64_t reportedSize, Char* version,
                                  uint32_t versionSize) {
    uint64_t total = 0;
    if (!measure(file, total)) return MCU_UPDATE_LOAD_READ_FAILED;
    if (total > maxFileSize_) return MCU_UPDATE_LOAD_TOO_LARGE;
    if (total == 0) return MCU_UPDATE_LOAD_EMPTY_FILE;
    // A file that holds other than what it reports is a special file or one being written.
    if (total != reportedSize) {
        std::fprintf(stderr, "Read error: the file holds %llu bytes but reports %llu\n",
                     static_cast<unsigned long long>(total),
                     static_cast<unsigned long long>(reportedSize));
        return MCU_UPDATE_LOAD_READ_FAILED;
    }
    if (!holdsApplication(total)) return MCU_UPDATE_LOAD_TOO_SHORT;
    if (!endsOnABlock(total)) return MCU_UPDATE_LOAD_PARTIAL_BLOCK;
    if (std::fseek(file, 0, SEEK_SET) != 0) return MCU_UPDATE_LOAD_REWIND_FAILED;

    buffer_.reset();
    size_ = 0;
    ++generation_;
    buffer_ = allocate_(static_cast<size_t>(total) + 1);
    if (!buffer_) return MCU_UPDATE_LOAD_NO_MEMORY;
    // A part of an image must never be taken for the whole.
    const size_t read = std::fread(buffer_.get(), 1, total, file);
    if (std::ferror(file)) {
        std::perror("Read error");
        buffer_.reset();
        return MCU_UPDATE_LOAD_READ_FAILED;
    }
    // The file shrank since it was measured.
    if (!holdsApplication(read) || !endsOnABlock(read)) {
        buffer_.reset();
        return holdsApplication(read) ? MCU_UPDATE_LOAD_PARTIAL_BLOCK : MCU_UPDATE_LOAD_TOO_SHORT;
    }
    size_ = static_cast<uint32_t>(read);
    copyVersion(buffer_.get(), version, versionSize);
    return MCU_UPDATE_OK;
}

bool FirmwareImage::measure(std::FILE* file, uint64_t& total) const {
    uint8_t scratch[kSizingChunk];
    total = 0;
    // With a limit of 250, counting stops at 300, the first multiple of the 100-byte chunk above
    // it. End of file shows only once a read hits it, so a file of exactly 200 bytes takes a third
    // read that adds 0.
    while (!std::feof(file) && total <= maxFileSize_) {
        const size_t got = std::fread(scratch, 1, sizeof scratch, file);
        if (std::ferror(file)) {
            std::perror("Read error");
            return false;
        }
        total += got;
    }
    return true;
}

}  // namespace qhn::mcu
