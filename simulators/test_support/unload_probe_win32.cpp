#include "unload_probe.h"

#include <windows.h>

#include <cstdio>

namespace qhn::sim_test {

namespace {

constexpr DWORD kProbeTimeoutMs = 60000;
constexpr DWORD kNoDevice = 77;

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring probePath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring self(path, length < MAX_PATH ? length : 0);
    return self.substr(0, self.find_last_of(L'\\') + 1) + L"library_unload_probe.exe";
}

ProbeOutcome runOnce(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "the probe could not be started: error %lu\n", GetLastError());
        return ProbeOutcome::kMisbehaved;
    }
    CloseHandle(process.hThread);
    const DWORD waited = WaitForSingleObject(process.hProcess, kProbeTimeoutMs);
    DWORD exitCode = 1;
    if (waited == WAIT_OBJECT_0) {
        GetExitCodeProcess(process.hProcess, &exitCode);
    } else {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, kProbeTimeoutMs);
    }
    CloseHandle(process.hProcess);
    if (waited != WAIT_OBJECT_0) return ProbeOutcome::kHung;
    if (exitCode == kNoDevice) return ProbeOutcome::kNoDevice;
    if (exitCode == 0) return ProbeOutcome::kBehaved;
    std::fprintf(stderr, "the probe ended with exit code %#lx\n", exitCode);
    return ProbeOutcome::kMisbehaved;
}

}  // namespace

ProbeOutcome runUnloadProbe(const ProbeRun& run, int runs) {
    std::wstring commandLine = L"\"" + probePath() + L"\"";
    for (const std::string* argument : {&run.library, &run.connect, &run.disconnect, &run.scenario,
                                        &run.registerCallback, &run.fireCallback}) {
        if (!argument->empty()) commandLine += L" " + wide(*argument);
    }
    for (int i = 0; i < runs; ++i) {
        const ProbeOutcome outcome = runOnce(commandLine);
        if (outcome == ProbeOutcome::kBehaved) continue;
        std::fprintf(stderr, "probe run %d of %d did not behave\n", i + 1, runs);
        return outcome;
    }
    return ProbeOutcome::kBehaved;
}

std::string scenarioTestName(const std::string& scenario) {
    std::string name = scenario;
    for (char& c : name) {
        if (c == '-') c = '_';
    }
    return name;
}

}  // namespace qhn::sim_test
