// The icon file the Windows programs embed is the program icon: rewrite it with
// qhn-write-program-icon when the icon changes.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "icon_file.h"
#include "program_icon.h"

namespace qhn::shell {
namespace {

TEST(ProgramIconFileTest, CheckedInIconFileShowsTheProgramIcon) {
    std::ifstream file(QHN_PROGRAM_ICON_FILE, std::ios::binary);
    ASSERT_TRUE(file) << QHN_PROGRAM_ICON_FILE;
    const std::string checkedIn((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
    EXPECT_TRUE(checkedIn == icoFileBytes(*programIcon()))
        << "run qhn-write-program-icon " << QHN_PROGRAM_ICON_FILE;
}

TEST(ProgramIconFileTest, ImageRowsRunBottomUpAsBlueGreenRedAlpha) {
    ui::Icon icon;
    icon.width = 2;
    icon.height = 2;
    icon.argb = {0x11223344u, 0x55667788u, 0x99AABBCCu, 0xDDEEFF00u};
    const std::string bytes = icoFileBytes(icon);
    const size_t pixels = 6 + 16 + 40;
    // Four pixels, then a mask of two rows of 4 bytes.
    ASSERT_EQ(bytes.size(), pixels + 16 + 8);
    EXPECT_EQ(bytes.substr(pixels, 16), std::string("\xCC\xBB\xAA\x99\x00\xFF\xEE\xDD"
                                                    "\x44\x33\x22\x11\x88\x77\x66\x55",
                                                    16));
    EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 2u);           // width
    EXPECT_EQ(static_cast<unsigned char>(bytes[6 + 16 + 8]), 4u);  // height, image and mask
}

}  // namespace
}  // namespace qhn::shell
