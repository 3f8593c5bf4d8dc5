// "Export settings..." and "Apply settings..." of the main window's system menu.
#include "device_utility/settings_files.h"

#include <unistd.h>

#include <fstream>

#include "config1/config1_template.h"
#include "device_settings/profile_file.h"
#include "rfid/rfid_template.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {

namespace {

// Gives each test a profile path and removes the file afterwards. The process id in the name keeps
// test processes running side by side from sharing one file; unlink's result is ignored, as some
// tests create no file.
class SettingsFilesTest : public UtilityTest {
  protected:
    SettingsFilesTest()
        : path_(::testing::TempDir() + "qhn_utility_profile_" + std::to_string(::getpid()) +
                ".ini") {}
    ~SettingsFilesTest() override { ::unlink(path_.c_str()); }

    void writeProfile(const std::string& body) {
        std::ofstream(path_, std::ios::binary) << "[profile]\nformat = 1\nmodel = QHN5876\n"
                                               << body;
    }
    // Chooses the profile in the command's file dialog.
    bool run(unsigned command) {
        // The answer has to be in place before the command runs, because the command opens its
        // file dialog and waits for it.
        session.answerFileDialog(path_);
        return user.systemCommand(command);
    }

    const std::string path_;
};

TEST_F(SettingsFilesTest, TheSystemMenuHoldsBothEntries) {
    open();
    std::vector<std::string> texts;
    for (const auto& entry : dialog.GetSystemMenu()->Entries()) texts.push_back(entry.text);
    // Guards end() - 2 below. Just the last two entries are compared, so others may stand before
    // them.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
              (std::vector<std::string>{"Export settings...", "Apply settings..."}));
}

// The name is typed without an extension: the file gets the filter's, so the Apply dialog's
// "*.ini" shows it; its lines end as the system's text files do.
TEST_F(SettingsFilesTest, ExportWritesAProfileOfTheDeviceAndSaysSoInTheStatusLine) {
    QHN5876Sim_SetState("HeaterStatus", 1);
    open();
    // Forgets boxes shown during opening, so the check at the end concerns the export alone.
    session.clearShown();
    // The file is then read from the full path_, so the test fails unless the export added ".ini"
    // itself.
    session.answerFileDialog(path_.substr(0, path_.size() - std::string(".ini").size()));
    ASSERT_TRUE(user.systemCommand(kExportSettingsCommand));
    // Binary mode keeps the line ends as they are in the file; text mode on Windows would hide the
    // "\r".
    std::ifstream in(path_, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const device_settings::ParsedProfile parsed = device_settings::ParseProfile(text);
    ASSERT_TRUE(parsed.profile) << parsed.error.Text();
#ifdef _WIN32
    const std::string lineEnd = "\r\n";
#else
    const std::string lineEnd = "\n";
#endif
    EXPECT_NE(text.find("heater.enabled = Enable" + lineEnd), std::string::npos);
    // A doubled "\r" would appear if lines already ending in "\r\n" went through a text-mode
    // stream on Windows.
    EXPECT_EQ(text.find("\r\r"), std::string::npos);
    EXPECT_EQ(text.find("ibutton.key."), std::string::npos);
    // The expected count comes from parsing the file again, so the message has to agree with what
    // was really written.
    EXPECT_EQ(statusLine(), "Exported " + std::to_string(parsed.profile->entries.size()) +
                                " settings to " + path_ + ".");
    EXPECT_TRUE(session.messageTexts().empty());
}

TEST_F(SettingsFilesTest, ApplyListsWhatFailedInOneBoxAndWritesTheRest) {
    open();
    writeProfile("[config1]\ngps.enabled = Disable\n[config2]\naudio.volume = 2\n");
    // Stays in force until it is switched off below. The failing setting comes first in the
    // profile, so the volume shows that the apply goes on after a failure.
    QHN5876Sim_FailAlways("SetGPSControl", 1);
    session.clearShown();
    ASSERT_TRUE(run(kApplySettingsCommand));
    EXPECT_EQ(statusLine(), "Apply settings failed!!!");
    EXPECT_EQ(session.messageTexts(),
              std::vector<std::string>{"These settings were not applied (the others were):\n"
                                       "gps.enabled: refused by the device (SetGPSControl "
                                       "failed)\n"});
    // Asks the device itself, not a page, whether the value arrived.
    std::int32_t volume = 0;
    QHN5876Sim_GetState("AudioVolume", &volume);
    EXPECT_EQ(volume, 2);

    // The same profile again: GPS is now accepted and written, while the volume is already 2 from
    // the first run and counts as unchanged.
    QHN5876Sim_FailAlways("SetGPSControl", 0);
    session.clearShown();
    ASSERT_TRUE(run(kApplySettingsCommand));
    EXPECT_EQ(statusLine(), "Apply settings success: 1 written, 1 unchanged.");
    EXPECT_TRUE(session.messageTexts().empty());
}

// After an apply, the pages shown before show what the device holds now, their combos selected
// from it, so that a group's "Set" sends the applied value and not the old one back.
TEST_F(SettingsFilesTest, PagesShownBeforeAnApplyReadTheDeviceAgain) {
    // Both states differ from what the profile will set, so a page that is not read again would
    // still show "Enable".
    QHN5876Sim_SetState("GPSStatus", 1);
    QHN5876Sim_SetState("RFIDStatus", 1);
    open();
    finishConfig1Refresh();
    ASSERT_TRUE(selectTab(PageIndex::kRfid));
    ui::headless::DialogDriver rfid{session, dialog.Page(PageIndex::kRfid)};
    ASSERT_EQ(page1.text(kGpsEdit), "Enable");
    ASSERT_EQ(rfid.text(kRfidStateEdit), "Enable");

    writeProfile("[config1]\ngps.enabled = Disable\n[rfid]\nrfid.enabled = Disable\n");
    ASSERT_TRUE(run(kApplySettingsCommand));
    ASSERT_EQ(statusLine(), "Apply settings success: 2 written, 0 unchanged.");
    // No time has been advanced since the apply, so the RFID page must have been read within the
    // command. Config 1 reads in stages and needs finishConfig1Refresh() first.
    EXPECT_EQ(rfid.text(kRfidStateEdit), "Disable") << "a page read at once is read at once";
    EXPECT_EQ(rfid.control(kRfidSwitchCombo).selection, 0);
    finishConfig1Refresh();
    EXPECT_EQ(page1.text(kGpsEdit), "Disable");
    EXPECT_EQ(page1.control(kGpsCombo).selection, 0);
    EXPECT_EQ(statusLine(), "Apply settings success: 2 written, 0 unchanged.")
        << "the reads replaced the apply's outcome";

    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    // The combo is deliberately left untouched: Set sends whatever the re-read selected there.
    ASSERT_TRUE(page1.click(kGpsSetButton));
    // Starts at -1, so a state that could not be read does not pass for the expected 0.
    std::int32_t gps = -1;
    QHN5876Sim_GetState("GPSStatus", &gps);
    EXPECT_EQ(gps, 0) << "Set wrote the value shown before the apply back";
}

TEST_F(SettingsFilesTest, APageNeverShownIsNotReadByAnApply) {
    open();
    finishConfig1Refresh();
    writeProfile("[config1]\ngps.enabled = Disable\n");
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(run(kApplySettingsCommand));
    // Gives a delayed read time to happen before its absence is checked. GetRFIDStatus stands for
    // the RFID page, which calls it on its first showing.
    session.advance(10000);
    EXPECT_EQ(CountCalls(DeviceCalls(), "GetRFIDStatus"), 0);
}

// The profile is checked as a whole before anything is written, so the valid gps.enabled line is
// not applied either.
TEST_F(SettingsFilesTest, AnInvalidProfileWritesNothingAndNamesTheLine) {
    open();
    writeProfile("[config1]\ngps.enabled = Disable\nwatchdog.timeout = 900\n");
    QHN5876Sim_ClearLog();
    session.clearShown();
    ASSERT_TRUE(run(kApplySettingsCommand));
    EXPECT_EQ(statusLine(), "Apply settings failed!!!");
    ASSERT_EQ(session.messageTexts().size(), 1u);
    EXPECT_NE(session.messageTexts()[0].find("nothing was written.\nline 6, watchdog.timeout: "),
              std::string::npos)
        << session.messageTexts()[0];
    // rfind with position 0 gives 0 only for a call that begins with "Set", so reads are allowed
    // and setters are not.
    for (const std::string& call : DeviceCalls()) EXPECT_NE(call.rfind("Set", 0), 0u) << call;
}

}  // namespace

}  // namespace qhn::device_utility::test
