// The built qhn-device: a profile moved through files, and `watch` fed through the stand-in's
// control socket and stopped by Ctrl-C.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tool_process.h"

namespace qhn::device_cli::test {

namespace {

using qhn::cli::test::runTool;
using qhn::cli::test::ToolProcess;
using qhn::cli::test::ToolRun;

// The process id keeps test programs running at the same time from sharing files.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "qhn_device_program_" + std::to_string(::getpid()) + "_" + name;
}

TEST(DeviceProgramTest, ExportsAndAppliesAProfile) {
    const std::string path = TempPath("fleet.ini");
    const ToolRun exported = runTool(QHN_DEVICE_CLI_PATH, {"export", path, "--json"});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // rfind from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(exported.out.rfind("{\"file\":\"" + path + "\",\"with_keys\":false,", 0), 0u)
        << exported.out;

    // A template edited in Notepad: one value changed, CRLF line ends.
    std::ifstream in(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "audio.volume = 5\n";
    // The edit needs the exported volume to be 5; without the line, replace would be called with
    // npos and throw.
    ASSERT_NE(text.find(from), std::string::npos);
    // Only this line gets a CRLF end, so apply has to cope with both kinds of line end in one
    // file.
    text.replace(text.find(from), from.size(), "audio.volume = 9\r\n");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // apply opens it.
    std::ofstream(path, std::ios::binary) << text;

    const ToolRun applied = runTool(QHN_DEVICE_CLI_PATH, {"apply", path, "--save"});
    EXPECT_EQ(applied.exitCode, 0) << applied.out << applied.err;
    EXPECT_NE(applied.out.find("audio.volume: written (5 -> 9)\n"), std::string::npos)
        << applied.out;
    EXPECT_NE(applied.out.find("Saved to the device's flash.\n"), std::string::npos);
    ::unlink(path.c_str());
}

// A fleet script rehearsed on the stand-in: with a state file, a setting written by one run is
// what the next run reads, as on a real device; without one each run starts from the factory.
TEST(DeviceProgramTest, AStateFileCarriesTheSettingsFromOneRunToTheNext) {
    const std::string state = TempPath("device.state");
    ::setenv("QHN5876_STATE_FILE", state.c_str(), 1);
    const ToolRun set = runTool(QHN_DEVICE_CLI_PATH, {"set", "audio.volume=9", "--save"});
    const ToolRun got = runTool(QHN_DEVICE_CLI_PATH, {"get", "audio.volume"});
    ::unsetenv("QHN5876_STATE_FILE");
    const ToolRun fresh = runTool(QHN_DEVICE_CLI_PATH, {"get", "audio.volume"});
    ::unlink(state.c_str());

    EXPECT_EQ(set.exitCode, 0) << set.out << set.err;
    EXPECT_EQ(got.out, "audio.volume = 9\n") << got.err;
    EXPECT_EQ(fresh.out, "audio.volume = 5\n") << fresh.err;
}

TEST(DeviceProgramTest, WatchPrintsTheThreeEventsFiredThroughTheControlSocketUntilCtrlC) {
    const std::string socket = TempPath("control.sock");
    ::setenv("QHN5876_CONTROL_SOCKET", socket.c_str(), 1);
    // The variable is set only while the watch is created, so the control runs below do not
    // inherit it; they get the socket by option.
    ToolProcess watch(QHN_DEVICE_CLI_PATH, {"watch"});
    ::unsetenv("QHN5876_CONTROL_SOCKET");

    const auto control = [&socket](std::vector<std::string> command) {
        // Puts the socket option in front: {"alarm", "2"} becomes {"--socket", path, "alarm",
        // "2"}.
        command.insert(command.begin(), {"--socket", socket});
        return runTool(QHN_DEVICE_CTL_PATH, command);
    };
    // The watch has registered its callbacks once the battery callback's registration counts.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Any other output, also that of a control run that fails because the watch is not up yet,
    // means trying again. An event fired before the registration would find no callback.
    while (control({"count", "RegisterBatteryCallBackFunction"}).out != "ok 1\n") {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the watch never registered";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (const auto& command : std::vector<std::vector<std::string>>{
             {"key"}, {"alarm", "2"}, {"battery", "3"}, {"delivered"}}) {
        ASSERT_EQ(control(command).exitCode, 0);
    }
    // Sent only after all control commands have succeeded, since the watch prints just what was
    // queued before it saw the stop.
    watch.signal(SIGINT);
    const ToolRun run = watch.wait();
    // Status 0 shows that the watch left its loop and returned, and was not ended by the signal
    // itself.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::string> texts;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // "2026/1/5 7:3:9 Sleep Key": the stamp's two words, then the text.
        const std::size_t text = line.find(' ', line.find(' ') + 1);
        // Also catches a line without any space: npos + 1 wraps to 0 and the second search gives
        // npos again.
        ASSERT_NE(text, std::string::npos) << line;
        texts.push_back(line.substr(text + 1));
    }
    // Alarm 2 has one bit set and so gives one line, which makes three lines for three events.
    EXPECT_EQ(texts, (std::vector<std::string>{"Sleep Key", "Lower voltage",
                                               "Low battery & Over Temperature"}));
}

}  // namespace

}  // namespace qhn::device_cli::test
