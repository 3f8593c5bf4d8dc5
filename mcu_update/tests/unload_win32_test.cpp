// The library left connected or disconnected at FreeLibrary and at process exit, each in a
// probe process of its own: a deadlock there shows as a probe that does not end.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

constexpr DWORD kProbeTimeoutMs = 60000;
constexpr DWORD kNoPort = 77;

std::wstring probePath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, length < MAX_PATH ? length : 0);
    return self.substr(0, self.find_last_of(L'\\') + 1) + L"mcu_update_unload_probe.exe";
}

class UnloadTest : public testing::TestWithParam<const char*> {};

TEST_P(UnloadTest, ProbeEndsPromptlyAndBehaves) {
    const std::string scenario = GetParam();
    std::wstring commandLine =
        L"\"" + probePath() + L"\" " + std::wstring(scenario.begin(), scenario.end());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    CloseHandle(process.hThread);
    const DWORD waited = WaitForSingleObject(process.hProcess, kProbeTimeoutMs);
    DWORD exitCode = 0;
    if (waited != WAIT_OBJECT_0) {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, kProbeTimeoutMs);
    } else {
        GetExitCodeProcess(process.hProcess, &exitCode);
    }
    CloseHandle(process.hProcess);
    ASSERT_EQ(waited, WAIT_OBJECT_0) << scenario << " did not end within 60 s";
    if (exitCode == kNoPort) GTEST_SKIP() << "COM5 cannot be connected here";
    EXPECT_EQ(exitCode, 0u) << scenario;
}

INSTANTIATE_TEST_SUITE_P(LeftConnectedOrNot, UnloadTest,
                         testing::Values("free-while-connected", "disconnect-then-free",
                                         "exit-while-connected"),
                         [](const testing::TestParamInfo<const char*>& scenario) {
                             std::string name = scenario.param;
                             for (char& c : name) {
                                 if (c == '-') c = '_';
                             }
                             return name;
                         });

}  // namespace
