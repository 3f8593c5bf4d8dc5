#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mcu_update.h"
#include "temp_dir.h"

extern "C" int mcu_update_c_caller_version(void);

namespace {

TEST(ExportedFunctions, CallableFromC) { EXPECT_EQ(mcu_update_c_caller_version(), 101); }

TEST(ExportedFunctions, DllVersionIsWrittenOnlyWithBothPointers) {
    int32_t major = -1;
    int32_t minor = -1;
    MCU_Update_Get_DLL_Version(&major, nullptr);
    MCU_Update_Get_DLL_Version(nullptr, &minor);
    EXPECT_EQ(major, -1);
    EXPECT_EQ(minor, -1);
    MCU_Update_Get_DLL_Version(&major, &minor);
    EXPECT_EQ(major, 1);
    EXPECT_EQ(minor, 1);
}

// COM5 points at a device that does not exist (its device-namespace form, /dev/COM5, neither).
TEST(ExportedFunctions, WithoutTheMcuEveryStepFailsWithItsOwnCode) {
    ASSERT_EQ(setenv("QHN_COM5", "/nonexistent/qhn-com5", 1), 0);
    qhn::mcu::test::TempDir dir;
    const std::string path = dir.write("QHN6958.BIN", qhn::mcu::test::makeImage(0x10800));

    MCU_Update_Disconnect();
    EXPECT_EQ(MCU_Update_Connect(), -1);
    char version[11] = {};
    ASSERT_EQ(MCU_Update_LoadBinFile(path.c_str(), version, sizeof version), 1);
    EXPECT_STREQ(version, "QH695V01");
    EXPECT_EQ(MCU_Update_EnterUpdateModeAndEraseFlash(), -1);
    ASSERT_EQ(MCU_Update_Start(), 1);
    EXPECT_EQ(MCU_Update_DoUpdate(), -23);
    int32_t percent = -1;
    EXPECT_EQ(MCU_Update_IsUpdateFinish(&percent), 0);
    EXPECT_EQ(percent, 0);
    ASSERT_EQ(MCU_Update_Check_Start(), 1);
    EXPECT_EQ(MCU_Update_DoCheck(), -25);
    EXPECT_EQ(MCU_Update_IsCheckFinish(&percent), 0);
    EXPECT_EQ(MCU_Update_Finish(), -3);
    EXPECT_EQ(MCU_Update_Reboot(), 0);

    MCU_Update_Disconnect();
    MCU_Update_Disconnect();
    EXPECT_EQ(MCU_Update_DoUpdate(), -21) << "disconnect releases the image";

    const std::u16string widePath(path.begin(), path.end());
    char16_t wideVersion[11] = {};
    ASSERT_EQ(MCU_Update_LoadBinFile_W(widePath.c_str(), wideVersion, 11), 1);
    EXPECT_EQ(std::u16string(wideVersion), u"QH695V01");
    MCU_Update_Disconnect();
}

}  // namespace
