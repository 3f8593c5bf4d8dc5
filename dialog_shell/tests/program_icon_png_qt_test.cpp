// The PNG files of the desktop's icon theme, read back by Qt's own PNG reader: the program icon
// at each size the packages install, and the channel order with transparency.
#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "png_file.h"
#include "program_icon.h"

namespace qhn::shell {
namespace {

QImage readPng(const ui::Icon& icon) {
    const std::string bytes = pngFileBytes(icon);
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size()), "PNG")
        .convertToFormat(QImage::Format_ARGB32);
}

TEST(ProgramIconPng, EverySizeShowsTheProgramIconsPixelsAsSquares) {
    const auto& design = *programIcon();
    // 128 and 256 pixels need more than one stored block of image data.
    for (const int side : {32, 64, 128, 256}) {
        SCOPED_TRACE(side);
        const QImage image = readPng(programIconAt(side));
        ASSERT_EQ(image.width(), side);
        ASSERT_EQ(image.height(), side);
        const int scale = side / design.width;
        int wrong = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                const auto expected =
                    design.argb[static_cast<size_t>(y / scale * design.width + x / scale)];
                if (image.pixel(x, y) != expected) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ProgramIconPng, ChannelsAndTransparencyAreKept) {
    ui::Icon icon;
    icon.width = 3;
    icon.height = 2;
    icon.argb = {0xFF112233u, 0x80445566u, 0x00000000u, 0xFFFF0000u, 0xFF00FF00u, 0x400000FFu};
    const QImage image = readPng(icon);
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(image.pixel(x, y), icon.argb[static_cast<size_t>(y * 3 + x)])
                << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace qhn::shell
