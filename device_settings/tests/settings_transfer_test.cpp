// Settings read from, compared with and applied to the simulated device.
#include "device_settings/settings_transfer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_control/qhn5876_sim_control.h"

namespace qhn::device_settings::test {

namespace {

// Gives each test a connected device with factory settings. The simulator's state is global to the
// process, so without the reset a test would see what the one before it had set.
class SettingsTransferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QHN5876Sim_Reset();
        // A fatal failure in SetUp keeps the test body from running, so no test works on an
        // unconnected device.
        ASSERT_EQ(Connect(), 1);
    }
    void TearDown() override { Disconnect(); }

    // The device's profile with a fixed head, so that two exports compare whole.
    static std::string Export(bool withKeys) {
        ProfileHead head;
        head.date = "2026-01-01 00:00:00";
        head.tool = "test";
        // The second flag asks for the iButton and RFID keys, which are left out of the export
        // when it is false.
        return FormatProfile(head, ReadDevice({true, withKeys, false}));
    }

    // Uses EXPECT because ASSERT needs a function returning void. After a failure the caller goes
    // on with an empty profile instead of dereferencing nothing.
    static Profile Parsed(const std::string& text) {
        const ParsedProfile parsed = ParseProfile(text);
        EXPECT_TRUE(parsed.profile) << parsed.error.Text();
        return parsed.profile.value_or(Profile{});
    }

    // The setter calls in the call log since it was last cleared.
    static std::vector<std::string> SetterCalls() {
        // One mebibyte, filled by the simulator and then cut to the length it returns.
        std::string log(1 << 20, '\0');
        log.resize(static_cast<std::size_t>(
            QHN5876Sim_CallLog(log.data(), static_cast<std::int32_t>(log.size()))));
        std::vector<std::string> calls;
        for (std::size_t at = 0; at < log.size();) {
            const std::size_t end = log.find('\n', at);
            // On a last line without a line break, end is npos and the count becomes huge; substr
            // stops at the end of the string, so the line is still taken whole.
            const std::string line = log.substr(at, end - at);
            // A name check by prefix, so SetFlashUpdate, the call that saves, counts as a setter
            // as well.
            if (line.compare(0, 3, "Set") == 0) calls.push_back(line);
            at = end == std::string::npos ? log.size() : end + 1;
        }
        return calls;
    }

    // A device set up apart from the factory in every kind of value.
    static void MakeDeviceDiffer() {
        // Seventeen calls, each changing one key, and the round-trip test expects exactly that
        // many writes. Adding or removing a line here means changing that number. The values must
        // be ones the formats have a text for: 222 is the tilt angle of 60 degrees, and 21600 is
        // 360 minutes.
        QHN5876Sim_SetState("GPSStatus", 0);
        QHN5876Sim_SetState("WatchdogConfig.1", 200);
        QHN5876Sim_SetState("AudioMuteStatus.1", 1);
        QHN5876Sim_SetState("VideoInputSource", 2);
        QHN5876Sim_SetState("DelayTimeOption.0", 5);  // power-off delay "1 Hour"
        QHN5876Sim_SetState("DelayTimeOption.3", 1);  // delay-on switch
        QHN5876Sim_SetState("AlarmTimer.0", 22);
        QHN5876Sim_SetState("TrackerResponseTime", 21600);
        QHN5876Sim_SetState("TrackerAngle", 222);
        QHN5876Sim_SetState("SMSCodingType", 1);
        // Split after \xBC because the b and e that follow are hex digits and would be drawn into
        // the escape.
        QHN5876Sim_SetText("SMSContent_Unicode",
                           "Fahrzeug \xC3\xBC"
                           "berladen");
        QHN5876Sim_SetText("3GAPN", "fleet.example");
        QHN5876Sim_SetText("3GDNS.1", "10.0.0.53");
        QHN5876Sim_SetState("3GServerPort", 7001);
        QHN5876Sim_SetText("PhoneNumber.4", "+491701234567");
        QHN5876Sim_SetText("iButtonKey.7", "01A2B3C4D5E6F7FF");
        QHN5876Sim_SetText("RFIDKey.2", "0012345678");
    }
};

// Exports one device, applies the file to a second with factory settings and expects the second to
// export the same text. As there is one simulator, the second device is the first one after a
// reset.
TEST_F(SettingsTransferTest, AProfileAppliedToAnotherDeviceMakesItExportTheSameFile) {
    MakeDeviceDiffer();
    const std::string first = Export(true);
    QHN5876Sim_Reset();  // the second device: factory settings
    ASSERT_EQ(Connect(), 1);
    // Guards the final comparison: if the altered device exported the same as a factory one, the
    // test would pass without anything having been applied.
    ASSERT_NE(Export(true), first);

    const ApplyReport report = ApplyProfile(Parsed(first).entries, {});
    EXPECT_TRUE(report.AllApplied());
    int written = 0;
    for (const KeyOutcome& key : report.keys) {
        EXPECT_TRUE(key.outcome == Outcome::kWritten || key.outcome == Outcome::kUnchanged)
            << key.key << ": " << OutcomeName(key.outcome) << " " << key.reason;
        // Adds 1 for a written key and 0 for an unchanged one.
        written += key.outcome == Outcome::kWritten;
    }
    // Exactly the keys MakeDeviceDiffer changed; a higher count would mean that values already
    // equal were written again.
    EXPECT_EQ(written, 17);
    EXPECT_EQ(Export(true), first);
}

TEST_F(SettingsTransferTest, ApplyingWhatTheDeviceHoldsCallsNoSetter) {
    MakeDeviceDiffer();
    const Profile same = Parsed(Export(true));
    // Clears the log after the export, so that what is found later comes from ApplyProfile alone.
    QHN5876Sim_ClearLog();
    const ApplyReport report = ApplyProfile(same.entries, {});
    EXPECT_TRUE(report.AllApplied());
    // Empty also means no SetFlashUpdate, so nothing is saved when nothing has changed.
    EXPECT_EQ(SetterCalls(), std::vector<std::string>{});
    for (const KeyOutcome& key : report.keys) EXPECT_EQ(key.outcome, Outcome::kUnchanged);
}

TEST_F(SettingsTransferTest, ARefusedSetterIsReportedAloneAndNothingIsSaved) {
    // Three keys behind three setters, with the one that will fail among them, to show that a
    // failure stays with its own key.
    const Profile profile = Parsed(
        "[profile]\nformat = 1\nmodel = QHN5876\n[config1]\ngps.enabled = Disable\n"
        "bluetooth.enabled = Disable\n[config2]\naudio.volume = 2\n");
    QHN5876Sim_FailAlways("SetGPSControl", 1);
    // The first option asks for a dry run and the second for saving afterwards. Saving is
    // requested here, so its absence below is due to the refusal.
    const ApplyReport report = ApplyProfile(profile.entries, {false, true});

    ASSERT_EQ(report.keys.size(), 3u);
    for (const KeyOutcome& key : report.keys) {
        const bool gps = key.key == "gps.enabled";
        EXPECT_EQ(key.outcome, gps ? Outcome::kRefused : Outcome::kWritten) << key.key;
        if (gps) {
            EXPECT_EQ(key.reason, "SetGPSControl failed");
        }
    }
    EXPECT_FALSE(report.AllApplied());
    EXPECT_FALSE(report.saved);
    // Checks the calls as well as the report, so a save that happened but was not reported would
    // be noticed.
    EXPECT_EQ(QHN5876Sim_CallCount("SetFlashUpdate"), 0);
    std::int32_t volume = 0;
    // Asks the simulator for its state directly instead of trusting the report's word that the
    // volume was written.
    ASSERT_EQ(QHN5876Sim_GetState("AudioVolume", &volume), 1);
    EXPECT_EQ(volume, 2) << "the settings after the refused one are applied";
}

// ApplyProfile reads a setting, writes it if it differs, and reads it again. The two cases let the
// getter fail at the first and at the second of those reads.
TEST_F(SettingsTransferTest, OutcomesOfReadsThatFailAroundAWrite) {
    const Profile profile =
        Parsed("[profile]\nformat = 1\nmodel = QHN5876\n[config2]\naudio.volume = 2\n");
    struct Case {
        const char* name;
        // Reads that succeed before the getter starts to fail: 0 breaks the one before the write,
        // 1 the one after it.
        std::int32_t passingReads;
        Outcome outcome;
        // Without a first reading nothing may be written, hence 0. In the second case the setter
        // has already run when the failure shows, so the device may hold the new value although it
        // could not be confirmed.
        std::int32_t setterCalls;
    };
    const Case cases[] = {
        {"the first read fails", 0, Outcome::kUnreadable, 0},
        {"the read back fails", 1, Outcome::kNotReadBack, 1},
    };
    for (const Case& c : cases) {
        // Each case starts from factory settings. The factory volume has to differ from the
        // profile's 2, or the second case would find nothing to write and never reach the read
        // back.
        QHN5876Sim_Reset();
        ASSERT_EQ(Connect(), 1);
        QHN5876Sim_FailAfter("GetAudioVolume", c.passingReads, 1);
        const ApplyReport report = ApplyProfile(profile.entries, {false, true});
        ASSERT_EQ(report.keys.size(), 1u) << c.name;
        EXPECT_EQ(report.keys[0].outcome, c.outcome) << c.name;
        EXPECT_EQ(report.keys[0].reason, "GetAudioVolume failed") << c.name;
        EXPECT_EQ(QHN5876Sim_CallCount("SetAudioVolume"), c.setterCalls) << c.name;
        // Neither outcome counts as applied, so the requested save is left out in both.
        EXPECT_EQ(QHN5876Sim_CallCount("SetFlashUpdate"), 0) << c.name;
    }
}

TEST_F(SettingsTransferTest, AKeyLeftOutKeepsTheDevicesValueWhenItsSetterTakesItAlong) {
    // The delay setter takes all four values; the profile gives one.
    QHN5876Sim_SetState("DelayTimeOption.1", 3);
    // Only the power-off delay is named. The 3 set above, "5 Mins" as power-on delay, has to come
    // through the write unchanged.
    const Profile profile =
        Parsed("[profile]\nformat = 1\nmodel = QHN5876\n[config3]\npower.off_delay = 6 Hours\n");
    QHN5876Sim_ClearLog();
    // "6 Hours" is entry 6 of its table and becomes the first argument. The simulator's
    // DelayTimeOption.1 appears as the third, so its state numbering is not the argument order.
    // The save follows once, after the setter.
    EXPECT_TRUE(ApplyProfile(profile.entries, {false, true}).AllApplied());
    // Power-off delay, its switch, power-on delay, its switch: in the setter's order.
    EXPECT_EQ(SetterCalls(),
              (std::vector<std::string>{"SetDelayTimeOption(6,1,3,0)", "SetFlashUpdate()"}));
}

// Of the three keys, wifi.2 already has the profile's value and the other two differ, so both the
// dry run and the comparison have something to report and something to pass over.
TEST_F(SettingsTransferTest, ADryRunWritesNothingAndDiffNamesEachDifference) {
    const Profile profile = Parsed(
        "[profile]\nformat = 1\nmodel = QHN5876\n[config1]\ngps.enabled = Disable\n"
        "wifi.2 = Enable\n[tracker]\ntracker.apn = \"fleet\"\n");
    QHN5876Sim_ClearLog();
    const ApplyReport report = ApplyProfile(profile.entries, {true, true});
    // Saving was requested too, and a dry run overrides it: SetFlashUpdate would show up in this
    // list.
    EXPECT_EQ(SetterCalls(), std::vector<std::string>{});
    ASSERT_EQ(report.keys.size(), 3u);
    // In the order of the pages' setters: the Wi-Fi's before the GPS's.
    EXPECT_EQ(report.keys[0].key, "wifi.2");
    EXPECT_EQ(report.keys[0].outcome, Outcome::kUnchanged);
    // Results follow the setters' order, not the file's, where gps.enabled comes first. Look a key
    // up by name rather than by its place in the profile.
    EXPECT_EQ(report.keys[1].outcome, Outcome::kWouldWrite);
    EXPECT_EQ(report.keys[2].outcome, Outcome::kWouldWrite);

    const std::vector<Difference> differences = DiffProfile(profile.entries);
    // Two, not three: DiffProfile leaves out keys that are equal, while the dry run lists them as
    // unchanged.
    ASSERT_EQ(differences.size(), 2u);
    EXPECT_EQ(differences[0].key, "gps.enabled");
    // The device field is what it holds now and the file field what the profile asks for; swapping
    // them would turn the report round.
    EXPECT_EQ(differences[0].device, "Enable");
    EXPECT_EQ(differences[0].file, "Disable");
    EXPECT_EQ(differences[1].key, "tracker.apn");
    EXPECT_EQ(differences[1].device, "internet");
}

TEST_F(SettingsTransferTest, KeysAreReadOnlyWhenAskedForAndReadOnlyValuesNeverEnterAProfile) {
    // An export without keys must not mention them at all, not even in a comment, so the search
    // covers the whole text.
    EXPECT_EQ(Export(false).find("ibutton.key."), std::string::npos);
    EXPECT_EQ(Export(false).find("rfid.key."), std::string::npos);
    EXPECT_NE(Export(true).find("ibutton.key.50 = 0000000000000000"), std::string::npos);
    // Holds even for the fullest export. A file with such a key would be refused as read-only when
    // parsed.
    EXPECT_EQ(Export(true).find("info."), std::string::npos);

    // ReadKeys takes names directly and also gives read-only values, which a profile leaves out.
    // The results stand in the order of the names asked for, which the indexes below rely on.
    const std::vector<ExportedValue> info = ReadKeys({"info.bios", "info.imei", "sim.slot"});
    ASSERT_EQ(info.size(), 3u);
    EXPECT_EQ(info[0].value, "QHN5876 BIOS 1.04");
    EXPECT_EQ(info[1].value, "356938035643809");
    EXPECT_EQ(info[2].value, "SIM Card 1");
}

}  // namespace

}  // namespace qhn::device_settings::test
