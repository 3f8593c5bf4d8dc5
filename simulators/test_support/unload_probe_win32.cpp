#include "unload_probe.h"

#include <windows.h>

#include <cstdio>

namespace qhn::sim_test {

namespace {

constexpr DWORD kProbeTimeoutMs = 60000;
// Must equal the exit status with which the probe reports that it could not connect.
constexpr DWORD kNoDevice = 77;

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

std::wstring probePath() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A length of MAX_PATH means a truncated path, which is dropped; the name below then has no
    // directory, since npos + 1 is 0.
    std::wstring self(path, length < MAX_PATH ? length : 0);
    return self.substr(0, self.find_last_of(L'\\') + 1) + L"library_unload_probe.exe";
}

// Starts the probe. Under Wine, starting a process fails now and then with an internal error
// before any of the probe's code runs (the new process dies while Wine sets it up, more often on
// a loaded machine): such a start says nothing about the library, so it is made again, a few
// times at most, each failure reported.
bool startProbe(const std::wstring& commandLine, PROCESS_INFORMATION& process) {
    constexpr int kStarts = 3;
    for (int start = 1; start <= kStarts; ++start) {
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        std::wstring line = commandLine;
        if (CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                           &startup, &process)) {
            return true;
        }
        const DWORD error = GetLastError();
        std::fprintf(stderr, "start %d of the probe failed: error %lu\n", start, error);
        if (error != ERROR_INTERNAL_ERROR) return false;
    }
    return false;
}

ProbeOutcome runOnce(const std::wstring& commandLine) {
    PROCESS_INFORMATION process{};
    if (!startProbe(commandLine, process)) return ProbeOutcome::kMisbehaved;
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
