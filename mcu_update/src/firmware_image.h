#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>

namespace qhn::mcu {

enum LoadStatus : int32_t {
    kImageLoaded = 1,
    kImageCannotOpen = 0,
    kImageEmpty = -1,
    kImageRewindFailed = -2,
    kImageNoMemory = -3,
    kImageTooLarge = -4,
};

// Returns a buffer of `size` bytes, or null when there is no memory for it.
using ImageAllocator = std::function<std::unique_ptr<uint8_t[]>(size_t size)>;
std::unique_ptr<uint8_t[]> allocateImageBuffer(size_t size);

// The loaded .BIN image: the whole file in memory, and the size of the last successful load
// (kept when the buffer is released).
class FirmwareImage {
  public:
    // Largest file accepted: the size is kept in 32 bits.
    static constexpr uint64_t kMaxFileSize = UINT32_MAX;

    explicit FirmwareImage(ImageAllocator allocate = allocateImageBuffer,
                           uint64_t maxFileSize = kMaxFileSize)
        : allocate_(std::move(allocate)), maxFileSize_(maxFileSize) {}

    // Loads the file and copies its version string (see the public header). Returns a
    // LoadStatus.
    int32_t load(const char* path, char* version, uint32_t versionSize);
    int32_t loadWide(const char16_t* path, char16_t* version, uint32_t versionSize);

    // Drops the buffer; the recorded size stays.
    void release() { buffer_.reset(); }

    bool hasBuffer() const { return buffer_ != nullptr; }
    const uint8_t* data() const { return buffer_.get(); }
    uint32_t size() const { return size_; }

  private:
    template <typename Char>
    int32_t loadOpened(std::FILE* file, Char* version, uint32_t versionSize);
    // Counts the file's bytes, stopping once past the limit; reports a read error on stderr.
    uint64_t measure(std::FILE* file) const;

    ImageAllocator allocate_;
    uint64_t maxFileSize_;
    std::unique_ptr<uint8_t[]> buffer_;
    uint32_t size_ = 0;
};

}  // namespace qhn::mcu
