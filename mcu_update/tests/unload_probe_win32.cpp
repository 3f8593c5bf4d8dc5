// mcu_update_unload_probe SCENARIO: loads QHN6958_MCU_Update.dll from its own directory,
// connects it to COM5 and plays one way of leaving it (see kScenarios). Exit status 0 when the
// scenario behaved, 1 when it did not, 77 when COM5 could not be connected.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace {

constexpr int kBehaved = 0;
constexpr int kMisbehaved = 1;
constexpr int kNoPort = 77;
constexpr wchar_t kLibrary[] = L"QHN6958_MCU_Update.dll";

using VoidCall = void(__stdcall*)();
using StatusCall = int32_t(__stdcall*)();

int misbehaved(const char* what) {
    std::fprintf(stderr, "unload probe: %s\n", what);
    return kMisbehaved;
}

// GetProcAddress's result goes through the generic function type, which any function type may
// be cast from and to.
template <typename Function>
Function lookUp(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

bool stillLoaded() { return GetModuleHandleW(kLibrary) != nullptr; }

// FreeLibrary while connected returns, and the library stays loaded under its receiver; the
// process then exits with the receiver still running.
int freeWhileConnected(HMODULE library) {
    if (!FreeLibrary(library)) return misbehaved("FreeLibrary failed");
    if (!stillLoaded()) return misbehaved("the library was unloaded under its receiver thread");
    return kBehaved;
}

// Disconnect stops the receiver, and FreeLibrary then really unloads the library.
int disconnectThenFree(HMODULE library) {
    const auto disconnect = lookUp<VoidCall>(library, "MCU_Update_Disconnect");
    if (disconnect == nullptr) return misbehaved("MCU_Update_Disconnect is not exported");
    disconnect();
    if (!FreeLibrary(library)) return misbehaved("FreeLibrary failed");
    if (stillLoaded()) return misbehaved("the library is still loaded after Disconnect");
    return kBehaved;
}

// The process exits with the library loaded and connected.
int exitWhileConnected(HMODULE /*library*/) { return kBehaved; }

struct Scenario {
    const char* name;
    int (*play)(HMODULE);
};

constexpr Scenario kScenarios[] = {
    {"free-while-connected", freeWhileConnected},
    {"disconnect-then-free", disconnectThenFree},
    {"exit-while-connected", exitWhileConnected},
};

HMODULE loadBesideThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    wchar_t* slash = std::wcsrchr(path, L'\\');
    if (slash == nullptr) return nullptr;
    if (static_cast<size_t>(slash + 1 - path) + std::wcslen(kLibrary) >= MAX_PATH) return nullptr;
    std::wcscpy(slash + 1, kLibrary);
    return LoadLibraryW(path);
}

}  // namespace

int main(int argc, char** argv) {
    const Scenario* scenario = nullptr;
    for (const Scenario& candidate : kScenarios) {
        if (argc == 2 && std::strcmp(argv[1], candidate.name) == 0) scenario = &candidate;
    }
    if (scenario == nullptr) return misbehaved("unknown scenario");
    const HMODULE library = loadBesideThisProgram();
    if (library == nullptr) return misbehaved("the library could not be loaded");
    const auto connect = lookUp<StatusCall>(library, "MCU_Update_Connect");
    if (connect == nullptr) return misbehaved("MCU_Update_Connect is not exported");
    if (connect() != 1) return kNoPort;
    return scenario->play(library);
}
