#include "icon_file.h"

#include <cstdint>

namespace qhn::shell {

namespace {

constexpr uint32_t kDirectorySize = 6;
constexpr uint32_t kEntrySize = 16;
constexpr uint32_t kBitmapHeaderSize = 40;

class LittleEndian {
  public:
    explicit LittleEndian(std::string& out) : out_(out) {}
    void u8(uint32_t value) { out_.push_back(static_cast<char>(value & 0xFFu)); }
    void u16(uint32_t value) {
        u8(value);
        u8(value >> 8);
    }
    void u32(uint32_t value) {
        u16(value);
        u16(value >> 16);
    }

  private:
    std::string& out_;
};

}  // namespace

std::string icoFileBytes(const ui::Icon& icon) {
    const auto width = static_cast<uint32_t>(icon.width);
    const auto height = static_cast<uint32_t>(icon.height);
    // The AND mask: one bit per pixel, rows padded to 32 bits; all clear, the alpha channel
    // decides.
    const uint32_t maskRowBytes = (width + 31) / 32 * 4;
    const uint32_t imageSize = width * height * 4 + maskRowBytes * height;

    std::string out;
    LittleEndian write(out);
    write.u16(0);  // reserved
    write.u16(1);  // an icon, not a cursor
    write.u16(1);  // one image
    // An entry's width and height are one byte each, 0 meaning 256.
    write.u8(width);
    write.u8(height);
    write.u8(0);    // no palette
    write.u8(0);    // reserved
    write.u16(1);   // planes
    write.u16(32);  // bits per pixel
    write.u32(kBitmapHeaderSize + imageSize);
    write.u32(kDirectorySize + kEntrySize);

    write.u32(kBitmapHeaderSize);
    write.u32(width);
    write.u32(height * 2);  // the colour image and the mask, stacked
    write.u16(1);
    write.u16(32);
    write.u32(0);  // uncompressed
    write.u32(imageSize);
    write.u32(0);
    write.u32(0);
    write.u32(0);
    write.u32(0);

    // Bottom row first, each pixel as blue, green, red, alpha.
    for (uint32_t row = height; row-- > 0;) {
        for (uint32_t x = 0; x < width; ++x) write.u32(icon.argb[row * width + x]);
    }
    out.append(maskRowBytes * height, '\0');
    return out;
}

}  // namespace qhn::shell
