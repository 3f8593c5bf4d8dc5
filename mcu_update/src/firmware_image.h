#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

#include "files/regular_file.h"

namespace qhn::mcu {

// Returns a buffer of `size` bytes, or null when there is no memory for it.
using ImageAllocator = std::function<std::unique_ptr<uint8_t[]>(size_t size)>;
std::unique_ptr<uint8_t[]> allocateImageBuffer(size_t size);

// The loaded .BIN image: the whole file in memory, and the size of the last successful load
// (kept when the buffer is released).
class FirmwareImage {
  public:
    // Largest file accepted, a build setting far above any MCU's flash.
    static constexpr uint64_t kMaxFileSize = QHN_MCU_MAX_IMAGE_BYTES;
    static_assert(kMaxFileSize <= UINT32_MAX, "the image size is kept in 32 bits");

    explicit FirmwareImage(ImageAllocator allocate = allocateImageBuffer,
                           uint64_t maxFileSize = kMaxFileSize)
        : allocate_(std::move(allocate)), maxFileSize_(maxFileSize) {}

    // Loads the file and copies its version string; returns MCU_UPDATE_OK or one of the
    // MCU_UPDATE_LOAD_* codes of the public header.
    int32_t load(const char* path, char* version, uint32_t versionSize);
    int32_t loadWide(const char16_t* path, char16_t* version, uint32_t versionSize);

    // Drops the buffer; the recorded size stays.
    void release() { buffer_.reset(); }

    bool hasBuffer() const { return buffer_ != nullptr; }
    const uint8_t* data() const { return buffer_.get(); }
    uint32_t size() const { return size_; }
    // Counts the loads that replaced or dropped the buffer, so that positions taken in an
    // earlier image can be recognised as stale.
    uint32_t generation() const { return generation_; }

  private:
    template <typename Char>
    int32_t loadFrom(const files::OpenedFile& opened, Char* version, uint32_t versionSize);
    template <typename Char>
    int32_t loadOpened(std::FILE* file, uint64_t reportedSize, Char* version, uint32_t versionSize);
    // Counts the file's bytes, stopping once past the limit; false after a read error, which it
    // reports on stderr.
    bool measure(std::FILE* file, uint64_t& total) const;

    ImageAllocator allocate_;
    uint64_t maxFileSize_;
    std::unique_ptr<uint8_t[]> buffer_;
    uint32_t size_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace qhn::mcu
