// The settings as the state file holds them: every running and saved value comes back, any byte
// of a text survives, and a file that is not the device's leaves the state as it was.
#include "state_file.h"

#include <gtest/gtest.h>

namespace qhn::device_sim {
namespace {

TEST(DeviceStateFile, SettingsComeBackRunningAndSavedAlike) {
    DeviceState written;
    ASSERT_TRUE(written.applyIntegers({{"AudioVolume", 9}}));
    written.save();
    ASSERT_TRUE(written.applyIntegers({{"AudioVolume", 2}}));
    ASSERT_TRUE(written.applyTexts({{"3GAPN", "fleet apn"}}));
    written.setText("3GAPN", std::string("a\nb\0c \xff", 7));

    DeviceState read;
    ASSERT_TRUE(applySettingsText(settingsText(written), read));
    EXPECT_EQ(read.integer("AudioVolume"), 2);
    EXPECT_EQ(read.text("3GAPN"), std::string("a\nb\0c \xff", 7));
    read.restoreSaved();
    EXPECT_EQ(read.integer("AudioVolume"), 9) << "the saved copy came along";
}

TEST(DeviceStateFile, AFileThatIsNotTheDevicesChangesNothing) {
    const char* const texts[] = {
        "i AudioVolume nine\n",         // not a number
        "i NoSuchSetting 1\n",          // no such key
        "t 3GAPN 6g\n",                 // not hex
        "x AudioVolume 1\n",            // no such kind
        "i AudioVolume 1 2\n",          // a field too many
        "i AudioVolume 1\ni BIOS 3\n",  // the second names no setting: the first is not taken
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        DeviceState state;
        EXPECT_FALSE(applySettingsText(text, state));
        EXPECT_EQ(state.integer("AudioVolume"), 5);
    }
}

}  // namespace
}  // namespace qhn::device_sim
