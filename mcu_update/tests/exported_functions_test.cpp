#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "mcu_update/mcu_update.h"
#include "models/models.h"
#include "temp_dir.h"

// Needs C linkage because the definition is compiled as C; with a C++ mangled name the link would
// fail.
extern "C" int mcu_update_c_caller_version(void);

namespace {

// The library under test is the QHN6958's.
constexpr uint32_t kQhn6958FlashBytes =
    qhn::models::modelFacts(qhn::models::Model::kQHN6958).mcuFlashBytes;

// Version 1.1 comes back as 1 * 100 + 1 = 101.
TEST(ExportedFunctions, CallableFromC) { EXPECT_EQ(mcu_update_c_caller_version(), 101); }

TEST(ExportedFunctions, DllVersionIsWrittenOnlyWithBothPointers) {
    // Starting from -1 makes a write through the one valid pointer visible.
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

// COM5 is missing: on Linux it points at a device that does not exist (its device-namespace
// form, /dev/COM5, neither); a Windows test machine has no COM5.
TEST(ExportedFunctions, WithoutTheMcuEveryStepFailsWithItsOwnCode) {
#ifndef _WIN32
    ASSERT_EQ(setenv("QHN_COM5", "/nonexistent/qhn-com5", 1), 0);
#endif
    qhn::mcu::test::TempDir dir;
    const std::string path = dir.write("QHN6958.BIN", qhn::mcu::test::makeImage(0x10800));

    // An image or port left by an earlier test in this process would change the codes expected
    // below.
    MCU_Update_Disconnect();
    EXPECT_EQ(MCU_Update_Connect(), MCU_UPDATE_CONNECT_PORT_UNAVAILABLE);
    char version[11] = {};
    ASSERT_EQ(MCU_Update_LoadBinFile(path.c_str(), version, sizeof version), MCU_UPDATE_OK);
    EXPECT_STREQ(version, "QH695V01");
    EXPECT_EQ(MCU_Update_EnterUpdateModeAndEraseFlash(), MCU_UPDATE_ERASE_MODE_QUERY_FAILED);
    ASSERT_EQ(MCU_Update_Start(), MCU_UPDATE_OK);
    EXPECT_EQ(MCU_Update_DoUpdate(), MCU_UPDATE_DO_UPDATE_NOT_SENT);
    // Set to -1 so that the 0 expected after the next call proves it was written.
    int32_t percent = -1;
    EXPECT_EQ(MCU_Update_IsUpdateFinish(&percent), 0);
    EXPECT_EQ(percent, 0);
    ASSERT_EQ(MCU_Update_Check_Start(), MCU_UPDATE_OK);
    EXPECT_EQ(MCU_Update_DoCheck(), MCU_UPDATE_DO_CHECK_READ_FAILED);
    EXPECT_EQ(MCU_Update_IsCheckFinish(&percent), 0);
    EXPECT_EQ(MCU_Update_Finish(), MCU_UPDATE_FINISH_VERSION_BLOCK_FAILED);
    EXPECT_EQ(MCU_Update_Reboot(), MCU_UPDATE_REBOOT_NOT_ACKNOWLEDGED);

    MCU_Update_Disconnect();
    MCU_Update_Disconnect();
    // The same call returned NOT_SENT above, while the image was still loaded.
    EXPECT_EQ(MCU_Update_DoUpdate(), MCU_UPDATE_DO_UPDATE_NO_IMAGE)
        << "disconnect releases the image";

    // Turns each byte into one UTF-16 unit, which is right only while the temporary path is ASCII.
    const std::u16string widePath(path.begin(), path.end());
    char16_t wideVersion[11] = {};
    // The size counts elements, 11 here; sizeof would give the 22 bytes of the array.
    ASSERT_EQ(MCU_Update_LoadBinFile_W(widePath.c_str(), wideVersion, 11), MCU_UPDATE_OK);
    EXPECT_EQ(std::u16string(wideVersion), u"QH695V01");
    MCU_Update_Disconnect();
}

// What a hostile file system can offer is refused by the exported load, before any front end
// could go on to erase the MCU; the version buffer stays untouched.
TEST(ExportedFunctions, LoadRefusesWhatCannotBeAnImage) {
    qhn::mcu::test::TempDir dir;
    const std::string huge = dir.write("huge.BIN", {});
    std::filesystem::resize_file(huge, uintmax_t{1} << 32);  // sparse, so it costs no disk
    struct Case {
        const char* name;
        std::string path;
        int32_t status;
    };
    std::vector<Case> cases = {
        {"tagged but no application area",
         dir.write("short.BIN", qhn::mcu::test::makeImage(0xFFF0)), MCU_UPDATE_LOAD_TOO_SHORT},
        {"directory", dir.path(), MCU_UPDATE_LOAD_NOT_A_FILE},
        {"4 GiB", huge, MCU_UPDATE_LOAD_TOO_LARGE},
        // A whole image, but one block larger than the model's MCU flash.
        {"larger than the flash",
         dir.write("664K.BIN", qhn::mcu::test::makeImage(kQhn6958FlashBytes + 1024)),
         MCU_UPDATE_LOAD_TOO_LARGE},
    };
#ifdef _WIN32
    cases.push_back({"character device", "NUL", MCU_UPDATE_LOAD_NOT_A_FILE});
#else
    const std::string fifo = dir.path() + "/pipe.BIN";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    cases.push_back({"FIFO without a writer", fifo, MCU_UPDATE_LOAD_NOT_A_FILE});
#endif
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        char version[11] = "untouched";
        EXPECT_EQ(MCU_Update_LoadBinFile(c.path.c_str(), version, sizeof version), c.status);
        EXPECT_STREQ(version, "untouched");
        const std::u16string widePath(c.path.begin(), c.path.end());
        char16_t wideVersion[11] = u"untouched";
        EXPECT_EQ(MCU_Update_LoadBinFile_W(widePath.c_str(), wideVersion, 11), c.status);
        EXPECT_EQ(std::u16string(wideVersion), u"untouched");
    }
}

}  // namespace
