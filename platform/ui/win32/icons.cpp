/*
 * Builds a system icon from a picture's 32-bit pixels by way of a color bitmap and a mask, both of
 * which are temporary.
 */
#include "win32/icons.h"

#include <cstring>
#include <vector>

namespace qhn::ui::win32 {

IconHandle createIcon(const Icon& picture) {
    const std::size_t pixels = static_cast<std::size_t>(picture.width) * picture.height;
    // Too few pixels are refused, because the copy below reads width times height of them.
    if (picture.width <= 0 || picture.height <= 0 || picture.argb.size() < pixels) return {};
    BITMAPV5HEADER header{};
    header.bV5Size = sizeof(header);
    header.bV5Width = picture.width;
    header.bV5Height = -picture.height;  // top row first
    header.bV5Planes = 1;
    header.bV5BitCount = 32;
    header.bV5Compression = BI_BITFIELDS;
    header.bV5RedMask = 0x00FF0000;
    header.bV5GreenMask = 0x0000FF00;
    header.bV5BlueMask = 0x000000FF;
    header.bV5AlphaMask = 0xFF000000;
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP color = CreateDIBSection(screen, reinterpret_cast<const BITMAPINFO*>(&header),
                                     DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (color == nullptr) return {};
    std::memcpy(bits, picture.argb.data(), pixels * sizeof(std::uint32_t));
    // The alpha channel decides what shows; the mask is there because an icon needs one.
    const std::vector<BYTE> clear(static_cast<std::size_t>((picture.width + 15) / 16) * 2 *
                                  static_cast<std::size_t>(picture.height));
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, clear.data());
    ICONINFO info{TRUE, 0, 0, mask, color};
    IconHandle icon(CreateIconIndirect(&info));
    // CreateIconIndirect copies both bitmaps, so they are deleted here whether or not it
    // succeeded.
    DeleteObject(mask);
    DeleteObject(color);
    return icon;
}

}  // namespace qhn::ui::win32
