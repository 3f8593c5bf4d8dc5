// qhn-device's commands in-process against the simulated device.
#include "device_tool.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "device_control/qhn5876_sim_control.h"

namespace qhn::device_cli::test {

namespace {

// Holds everything a test can judge a run by, copied out of the streams because those end with the
// run.
struct ToolResult {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs one command line in-process with both streams captured in memory. The stop callback answers
// 0 throughout, meaning that no stop was asked for, so a command that runs until it is stopped,
// such as watch, does not belong here. The tests that need a stop build their own ToolIo.
ToolResult RunTool(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    ToolIo io{out, err, [] { return 0; }, "9.9"};
    const int status = RunDeviceTool(args, io);
    return {status, out.str(), err.str()};
}

// The name carries no process id, so tests that pass the same name share a file and a leftover of
// an earlier run may still be there. Each test therefore creates or replaces its file before
// relying on it.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "qhn_device_" + name;
}

// Binary mode and the string's own length keep every byte as given, an embedded NUL included. The
// temporary stream is closed at the end of the statement, so the file is complete before the tool
// opens it.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A file that cannot be opened reads as an empty string, so a search that expects to find nothing
// proves something only once the file is known to exist.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Counts the log entries whose name starts with "Set". A hit counts only at the start of the log
// or right after a newline: in "GetA\nSetB\n" the hit at 5 follows a newline and gives 1, while
// the one inside "GetSetB" gives 0.
int SetterCalls() {
    std::string log(1 << 20, '\0');
    // The call's return value becomes the string's length, which cuts off the unused NUL filling.
    // The step of 3 in the loop below moves past each hit, without which the search would find the
    // same one for good.
    log.resize(static_cast<std::size_t>(
        QHN5876Sim_CallLog(log.data(), static_cast<std::int32_t>(log.size()))));
    int setters = 0;
    for (std::size_t at = 0; (at = log.find("Set", at)) != std::string::npos; at += 3) {
        setters += at == 0 || log[at - 1] == '\n';
    }
    return setters;
}

constexpr const char* kHead = "[profile]\nformat = 1\nmodel = QHN5876\n";

// The simulated device is shared by all tests of the process. The reset before each one takes away
// what the last left behind, such as a forced failure, an unreachable device or counted calls;
// several tests expect a count of zero without clearing the log themselves.
class DeviceToolTest : public ::testing::Test {
  protected:
    void SetUp() override { QHN5876Sim_Reset(); }
    void TearDown() override { Disconnect(); }
};

// SIGTERM while a profile is applied: the setting under way is finished, the rest is not
// touched, nothing is saved, and the output says which is which.
TEST_F(DeviceToolTest, AStopBetweenSettingsEndsTheApplyAndSaysWhatWasNotApplied) {
    const std::string path = TempPath("stopped.ini");
    WriteFile(path, std::string(kHead) +
                        "[config1]\ngps.enabled = Disable\n[config2]\naudio.volume = 3\n");
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json);
        // The first pass leaves gps.enabled at Disable. Without a reset the second would find
        // nothing to write there, and the call counts below would span both passes.
        QHN5876Sim_Reset();
        std::ostringstream out;
        std::ostringstream err;
        int asked = 0;
        // Asked before each of the two units: the signal arrives during the first.
        ToolIo io{out, err, [&asked] { return ++asked > 1 ? 15 : 0; }, "9.9"};
        std::vector<std::string> args{"apply", path, "--save"};
        if (json) args.push_back("--json");
        // The callback's 15 comes back as 143, by the shell's convention of 128 plus the signal
        // number.
        EXPECT_EQ(RunDeviceTool(args, io), 128 + 15);
        const std::string text = out.str();
        if (json) {
            EXPECT_NE(text.find("{\"key\":\"gps.enabled\",\"outcome\":\"written\""),
                      std::string::npos)
                << text;
            EXPECT_NE(text.find("{\"key\":\"audio.volume\",\"outcome\":\"not_applied\""),
                      std::string::npos);
            EXPECT_NE(text.find("\"stopped\":true,\"saved\":false"), std::string::npos);
        } else {
            EXPECT_NE(text.find("gps.enabled: written (Enable -> Disable)\n"), std::string::npos)
                << text;
            EXPECT_NE(text.find("audio.volume: not applied (a stop was asked for before it was "
                                "applied)\n"),
                      std::string::npos);
            EXPECT_NE(text.find("Stopped: the settings marked not applied were not written.\n"),
                      std::string::npos);
        }
        EXPECT_EQ(QHN5876Sim_CallCount("SetAudioVolume"), 0) << "not touched";
        EXPECT_EQ(QHN5876Sim_CallCount("SetFlashUpdate"), 0) << "nothing saved";
    }
}

// The SMS text is written in the coding the device has: when the profile's coding is refused, the
// text is not written in the other one.
TEST_F(DeviceToolTest, AnSmsTextIsNotWrittenWhenItsCodingWasRefused) {
    const std::string path = TempPath("sms.ini");
    WriteFile(path, std::string(kHead) + "[tracker]\nsms.coding = Unicode\nsms.text = Grüße\n");
    QHN5876Sim_FailAlways("SetSMSCodingType", 1);
    const ToolResult run = RunTool({"apply", path});

    // The file itself is valid, so a refusal by the device gives kExitSomeFailed and not
    // kExitUsage.
    EXPECT_EQ(run.status, kExitSomeFailed);
    EXPECT_NE(run.out.find("sms.coding: refused by the device (SetSMSCodingType failed)\n"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("sms.text: not applied (not written, since sms.coding was not "
                           "applied)\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(QHN5876Sim_CallCount("SetSMSContent_ASCII"), 0);
    EXPECT_EQ(QHN5876Sim_CallCount("SetSMSContent_Unicode"), 0);
}

// The flash wears with each save: a profile the device already has is not saved again.
TEST_F(DeviceToolTest, ApplyWithSaveSavesOnlyWhenSomethingWasWritten) {
    const std::string path = TempPath("save.ini");
    WriteFile(path, std::string(kHead) + "[config2]\naudio.volume = 3\n");
    const ToolResult first = RunTool({"apply", path, "--save"});
    // There is no reset between the two runs: this one has to meet the device with the volume
    // already at 3, so that nothing differs from the file.
    const ToolResult second = RunTool({"apply", path, "--save", "--json"});

    EXPECT_EQ(first.status, kExitDone) << first.out;
    EXPECT_NE(first.out.find("Saved to the device's flash.\n"), std::string::npos);
    EXPECT_EQ(second.status, kExitDone) << second.out;
    EXPECT_NE(second.out.find("\"saved\":false,\"nothing_to_save\":true,\"save_failure\":\"\""),
              std::string::npos)
        << second.out;
    // The count spans both runs, so the single save is the first run's.
    EXPECT_EQ(QHN5876Sim_CallCount("SetFlashUpdate"), 1);
}

// A refusal does not end the apply, and later settings are still written. It does hold back the
// save, so a partly applied profile does not reach the flash.
TEST_F(DeviceToolTest, ApplyWithARefusedSetterListsThatKeyAppliesTheRestAndDoesNotSave) {
    const std::string path = TempPath("refused.ini");
    WriteFile(path, std::string(kHead) +
                        "[config1]\ngps.enabled = Disable\n[config2]\naudio.volume = 3\n");
    QHN5876Sim_FailAlways("SetGPSControl", 1);
    const ToolResult run = RunTool({"apply", path, "--save"});
    EXPECT_EQ(run.status, kExitSomeFailed);
    EXPECT_NE(run.out.find("gps.enabled: refused by the device (SetGPSControl failed)"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("audio.volume: written (5 -> 3)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Not saved: not every setting was applied"), std::string::npos);
    EXPECT_EQ(QHN5876Sim_CallCount("SetFlashUpdate"), 0);

    // The failure is still in force and the refused call changed nothing, so the device again
    // reports Enable as the value before.
    const ToolResult json = RunTool({"apply", path, "--save", "--json"});
    EXPECT_EQ(json.status, kExitSomeFailed);
    EXPECT_NE(
        json.out.find("{\"key\":\"gps.enabled\",\"outcome\":\"refused\",\"before\":"
                      "\"Enable\",\"value\":\"Disable\",\"reason\":\"SetGPSControl failed\"}"),
        std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find("\"saved\":false"), std::string::npos);
}

// Each body puts a valid gps.enabled line ahead of the broken one. A tool that applied line by
// line would have written that setting before it met the error, so a call count of zero shows that
// the whole file is checked first.
TEST_F(DeviceToolTest, AnInvalidFileWritesNothingAndNamesLineAndKey) {
    struct Case {
        const char* name;
        // A std::string, since a char pointer would end the NUL case at its NUL.
        std::string body;
        std::string where;
    };
    const Case cases[] = {
        {"unknown key", "[config1]\ngps.enabled = Disable\nwwan.power = Enable\n",
         "line 6, wwan.power: unknown key"},
        {"out of range", "[config1]\ngps.enabled = Disable\nwatchdog.timeout = 256\n",
         "line 6, watchdog.timeout:"},
        {"duplicate key", "[config1]\ngps.enabled = Disable\ngps.enabled = Enable\n",
         "line 6, gps.enabled: the key is given twice"},
        {"bad encoding", "[config1]\ngps.enabled = Disable\n[tracker]\ntracker.apn = \xFF\n",
         "line 7: the line is not UTF-8"},
        // The library would take the value up to the NUL: "inter".
        {"NUL in a value",
         std::string("[config1]\ngps.enabled = Disable\n[tracker]\ntracker.apn = inter") + '\0' +
             "net\n",
         "line 7: the line holds a NUL byte"},
        // What is echoed cannot move the terminal's cursor, nor fill it.
        {"control characters", "[config1]\ngps.enabled = Disable\n\x1b[2J" + std::string(500, 'x'),
         "line 6: '\\x1b[2J" + std::string(73, 'x') + "...' is neither"},
        {"truncated", "[config1]\ngps.enabled = Disable\n[tracker]\ntracker.apn = \"fle",
         "line 7, tracker.apn: the value's closing double quote is missing"},
    };
    for (const Case& c : cases) {
        const std::string path = TempPath("invalid.ini");
        WriteFile(path, kHead + c.body);
        // Cleared for each case, so that the count below names the case that touched the device.
        QHN5876Sim_ClearLog();
        for (const char* command : {"apply", "diff"}) {
            const ToolResult run = RunTool({command, path});
            EXPECT_EQ(run.status, kExitUsage) << c.name;
            EXPECT_NE(run.err.find(c.where), std::string::npos) << c.name << ": " << run.err;
        }
        EXPECT_EQ(QHN5876Sim_CallCount(nullptr), 0) << c.name << ": the device is not touched";
    }
    const ToolResult json = RunTool({"apply", TempPath("invalid.ini"), "--json"});
    EXPECT_NE(json.out.find("\"line\":7,\"key\":\"tracker.apn\""), std::string::npos) << json.out;
}

// What cannot be a profile is refused at once, in one line, with nothing written: a reader that
// opened or read these as a plain file would wait for good.
TEST_F(DeviceToolTest, AProfileThatIsNoRegularFileIsRefusedWithoutWaiting) {
    const std::string fifo = TempPath("profile.fifo");
    ::unlink(fifo.c_str());
    // mkfifo fails on a path that exists, hence the unlink before it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The FIFO has no writer, so a plain blocking open would wait for one, and /dev/zero has no
    // end. /proc/self/status does count as a regular file, but its reported size is 0 although
    // reading it gives text, so the file type alone does not rule it out.
    const struct {
        std::string path;
        const char* failure;
    } cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {"/proc/self/status", "it cannot be read whole"},
    };
    for (const auto& c : cases) {
        for (const char* command : {"apply", "diff"}) {
            SCOPED_TRACE(c.path + " " + command);
            const ToolResult run = RunTool({command, c.path});
            EXPECT_EQ(run.status, kExitUsage);
            EXPECT_NE(run.err.find("cannot read " + c.path + ": " + c.failure), std::string::npos)
                << run.err;
        }
    }
    EXPECT_EQ(QHN5876Sim_CallCount(nullptr), 0) << "the device is not touched";
    ::unlink(fifo.c_str());
}

// Apply compares each value with the device's before writing, so a file just exported from the
// same device leaves nothing to write.
TEST_F(DeviceToolTest, ExportThenApplyToTheSameDeviceCallsNoSetterAndDiffFindsItEqual) {
    const std::string path = TempPath("same.ini");
    ASSERT_EQ(RunTool({"export", path}).status, kExitDone);
    // From here the log covers the apply alone, not the calls made by the export.
    QHN5876Sim_ClearLog();
    const ToolResult apply = RunTool({"apply", path});
    EXPECT_EQ(apply.status, kExitDone) << apply.out << apply.err;
    EXPECT_EQ(SetterCalls(), 0);
    EXPECT_EQ(apply.out.find("written"), std::string::npos);

    EXPECT_EQ(RunTool({"diff", path}).out, "The device equals the file.\n");
    // Changes the device without the tool, so that the heater now reads Enable while the exported
    // file says Disable. Diff reports such a difference through its exit status as well as in the
    // output.
    QHN5876Sim_SetState("HeaterStatus", 1);
    const ToolResult diff = RunTool({"diff", path, "--json"});
    EXPECT_EQ(diff.status, kExitSomeFailed);
    EXPECT_EQ(diff.out, "{\"file\":\"" + path +
                            "\",\"equal\":false,\"differences\":[{\"key\":\"heater.enabled\","
                            "\"device\":\"Enable\",\"file\":\"Disable\",\"reason\":\"\"}]}\n");
}

TEST_F(DeviceToolTest, ExportWithKeysIsReadableByItsOwnerOnly) {
    // Fixes the mask so that the expected modes do not depend on the caller's: 0666 without 022 is
    // 0644, while 0600 loses nothing to it.
    const mode_t previous = ::umask(022);
    struct Case {
        std::vector<std::string> options;
        mode_t mode;
        bool keys;
    };
    const Case cases[] = {{{}, 0644, false}, {{"--with-keys"}, 0600, true}};
    for (const Case& c : cases) {
        const std::string path = TempPath("keys.ini");
        // Both cases use the same path, and opening an existing file keeps its old mode. Without
        // the removal the second export could inherit 0644 from the first.
        std::remove(path.c_str());
        std::vector<std::string> args{"export", path};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ASSERT_EQ(RunTool(args).status, kExitDone);
        struct stat status {};
        ASSERT_EQ(::stat(path.c_str(), &status), 0);
        // The mask strips the file type bits that st_mode also carries.
        EXPECT_EQ(status.st_mode & 0777, c.mode);
        EXPECT_EQ(ReadFile(path).find("ibutton.key.01 =") != std::string::npos, c.keys);
    }
    ::umask(previous);
}

TEST_F(DeviceToolTest, UsageErrorsAndAMissingDeviceHaveTheirOwnExitStatus) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{}, kExitUsage, "no command given"},
        {{"reboot"}, kExitUsage, "unknown command reboot"},
        {{"reboot\x1b[2J"}, kExitUsage, "unknown command reboot\\x1b[2J\n"},
        {{"info", "--force"}, kExitUsage, "unknown option --force"},
        {{"apply"}, kExitUsage, "apply takes one FILE"},
        {{"apply", "a.ini", "--with-keys"}, kExitUsage, "--with-keys is for export only"},
        {{"diff", "a.ini", "--save"}, kExitUsage, "--dry-run and --save are for set and apply"},
        {{"apply", "/no/such/file.ini"}, kExitUsage, "cannot read /no/such/file.ini: No such file"},
        {{"set", "gps.enabled"}, kExitUsage, "'gps.enabled' is not KEY=VALUE"},
        {{"set", "info.imei=1"}, kExitUsage, "info.imei: a read-only value"},
        {{"get", "wifi.9"}, kExitUsage, "unknown key wifi.9"},
        {{"get", "gps.enabled", "gps.enabled", "--json"},
         kExitUsage,
         "the key gps.enabled is given twice"},
    };
    for (const Case& c : cases) {
        const ToolResult run = RunTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Checked before the next step, because info gets as far as Connect. Until here each command
    // line has to be turned down before the device is called.
    EXPECT_EQ(QHN5876Sim_CallCount(nullptr), 0);

    QHN5876Sim_SetReachable(0);
    const ToolResult noDevice = RunTool({"info", "--json"});
    EXPECT_EQ(noDevice.status, kExitNoDevice);
    EXPECT_NE(noDevice.out.find("{\"error\":{\"reason\":\"no device: Connect failed"),
              std::string::npos)
        << noDevice.out;
}

// Values go in and come out as the text shown to users, while the device keeps numbers: "SIM Card
// 2" is stored as 1, counted from zero, and "360 min" as 360 * 60 = 21600 seconds.
TEST_F(DeviceToolTest, GetAndSetSpeakTheValuesOfThePages) {
    const ToolResult set = RunTool({"set", "sim.slot=SIM Card 2", "tracker.send_period=360 min"});
    EXPECT_EQ(set.status, kExitDone) << set.out << set.err;
    std::int32_t slot = 0;
    std::int32_t period = 0;
    QHN5876Sim_GetState("SIMCardStatus", &slot);
    QHN5876Sim_GetState("TrackerResponseTime", &period);
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(period, 21600);

    const ToolResult get = RunTool({"get", "tracker.send_period", "info.mcu_version", "--json"});
    EXPECT_EQ(get.status, kExitDone);
    // The first 50 characters end inside the second key's name, which checks the order of the keys
    // without fixing the firmware version that follows.
    EXPECT_EQ(get.out.substr(0, 50), "{\"values\":{\"tracker.send_period\":\"360 min\",\"info.m");
    const ToolResult info = RunTool({"info"});
    EXPECT_NE(info.out.find("info.imei = 356938035643809\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("battery.capacity = "), std::string::npos);
}

TEST_F(DeviceToolTest, WatchShowsTheEventsFiredIntoTheDevice) {
    std::ostringstream out;
    std::ostringstream err;
    // Atomic because the test's thread sets it while the watching thread reads it. The output
    // stream has no such protection: the watching thread alone uses it until the join.
    std::atomic<bool> delivered{false};
    // One limit for both waits. It also ends the watch when events are lost, so that the join
    // returns and the line count fails instead of the test hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Asked on the watching thread after each turn: stop once the events' five lines are out.
    const auto printed = [&out] {
        const std::string text = out.str();
        return std::count(text.begin(), text.end(), '\n') >= 5;
    };
    // The callback returns 2, the number of SIGINT, once the events are delivered and their lines
    // are printed. Delivery alone is not enough, since a delivered event may not have been printed
    // yet.
    ToolIo io{
        out, err,
        [&] {
            return (delivered && printed()) || std::chrono::steady_clock::now() > deadline ? 2 : 0;
        },
        "9.9"};
    std::thread watch([&io] { RunDeviceTool({"watch", "--json"}, io); });
    // An event fired before its callback is registered would reach nobody. The battery callback is
    // the one to wait for, as its registration completes the set.
    while (QHN5876Sim_CallCount("RegisterBatteryCallBackFunction") == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QHN5876Sim_FireKey();
    // Bit 5 has no text: it gets a line of its own rather than none.
    QHN5876Sim_FireSystemAlarm(0x25);
    QHN5876Sim_FireBattery(1);
    QHN5876Sim_WaitCallbacksDelivered();
    delivered = true;
    watch.join();
    std::vector<std::string> lines;
    std::istringstream text(out.str());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 5u) << out.str();
    // 0x25 is 37, or 1 + 4 + 32, so the one alarm gives three lines with the same code, lowest bit
    // first. Together with the key and the battery that makes five.
    const char* expected[] = {
        "\"event\":\"sleep_key\",\"code\":0,\"text\":\"Sleep Key\"}",
        "\"event\":\"system_alarm\",\"code\":37,\"text\":\"Over voltage\"}",
        "\"event\":\"system_alarm\",\"code\":37,\"text\":\"Over temperature\"}",
        "\"event\":\"system_alarm\",\"code\":37,\"text\":\"System alarm bits 0x20\"}",
        "\"event\":\"battery_alarm\",\"code\":1,\"text\":\"Low battery\"}",
    };
    // The time differs from run to run, so only its place at the start of the line is checked.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].rfind("{\"time\":\"", 0), 0u) << lines[i];
        EXPECT_NE(lines[i].find(expected[i]), std::string::npos) << lines[i];
    }
}

}  // namespace

}  // namespace qhn::device_cli::test
