// library_unload_probe LIBRARY CONNECT DISCONNECT SCENARIO [REGISTER FIRE]: loads the library
// LIBRARY (a file name) from its own directory, connects it with its function CONNECT (which
// returns 1 when connected) and plays one way of leaving it (see kScenarios), DISCONNECT being
// its function that disconnects. REGISTER and FIRE, for the scenario that exits while callbacks
// are delivered, are the library's functions that register a void(void) callback and fire it.
// Exit status 0 when the scenario behaved, 1 when it did not, 77 when the library could not
// connect (no device here).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

constexpr int kBehaved = 0;
constexpr int kMisbehaved = 1;
constexpr int kNoPort = 77;
// Disconnect functions may return a status or nothing; it is not looked at, and on x64 either
// is called alike.
using VoidCall = void(__stdcall*)();
using StatusCall = int32_t(__stdcall*)();
using RegisterCall = int32_t(__stdcall*)(VoidCall);

// What the command line names.
struct Library {
    std::wstring file;
    const char* connect;
    const char* disconnect;
    const char* registerCallback;
    const char* fireCallback;
};
Library library;

int misbehaved(const char* what) {
    std::fprintf(stderr, "unload probe: %s\n", what);
    return kMisbehaved;
}

// GetProcAddress's result goes through the generic function type, which any function type may
// be cast from and to.
template <typename Function>
Function lookUp(HMODULE module, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

bool stillLoaded() { return GetModuleHandleW(library.file.c_str()) != nullptr; }

// FreeLibrary while connected returns, and the library stays loaded under its thread; the
// process then exits with the thread still running.
int freeWhileConnected(HMODULE module) {
    if (!FreeLibrary(module)) return misbehaved("FreeLibrary failed");
    if (!stillLoaded()) return misbehaved("the library was unloaded under its thread");
    return kBehaved;
}

// Disconnect stops the thread, and FreeLibrary then really unloads the library.
int disconnectThenFree(HMODULE module) {
    const auto disconnect = lookUp<VoidCall>(module, library.disconnect);
    if (disconnect == nullptr) return misbehaved("the disconnect function is not exported");
    disconnect();
    if (!FreeLibrary(module)) return misbehaved("FreeLibrary failed");
    if (stillLoaded()) return misbehaved("the library is still loaded after disconnecting");
    return kBehaved;
}

// The process exits with the library loaded and connected.
int exitWhileConnected(HMODULE /*library*/) { return kBehaved; }

void __stdcall ignoreEvent() {}

// The process exits while the library's thread delivers a run of events. Each is followed by a
// yield, so the thread wakes for it and goes back to its wait: the exit kills it anywhere on that
// path (a hang there struck one probe run in four).
int exitWhileDelivering(HMODULE module) {
    constexpr int kEvents = 200;
    if (library.registerCallback == nullptr || library.fireCallback == nullptr) {
        return misbehaved("the register and fire functions are not named");
    }
    const auto registerCallback = lookUp<RegisterCall>(module, library.registerCallback);
    const auto fire = lookUp<VoidCall>(module, library.fireCallback);
    if (registerCallback == nullptr || fire == nullptr) {
        return misbehaved("the register or fire function is not exported");
    }
    if (registerCallback(ignoreEvent) != 1) return misbehaved("the callback was refused");
    for (int i = 0; i < kEvents; ++i) {
        fire();
        Sleep(0);
    }
    return kBehaved;
}

struct Scenario {
    const char* name;
    int (*play)(HMODULE);
};

constexpr Scenario kScenarios[] = {
    {"free-while-connected", freeWhileConnected},
    {"disconnect-then-free", disconnectThenFree},
    {"exit-while-connected", exitWhileConnected},
    {"exit-while-delivering", exitWhileDelivering},
};

HMODULE loadBesideThisProgram() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    wchar_t* slash = std::wcsrchr(path, L'\\');
    if (slash == nullptr) return nullptr;
    if (static_cast<size_t>(slash + 1 - path) + library.file.size() >= MAX_PATH) return nullptr;
    std::wcscpy(slash + 1, library.file.c_str());
    return LoadLibraryW(path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 7) {
        return misbehaved("usage: LIBRARY CONNECT DISCONNECT SCENARIO [REGISTER FIRE]");
    }
    const Scenario* scenario = nullptr;
    for (const Scenario& candidate : kScenarios) {
        if (std::strcmp(argv[4], candidate.name) == 0) scenario = &candidate;
    }
    if (scenario == nullptr) return misbehaved("unknown scenario");
    const std::string file = argv[1];
    library = {std::wstring(file.begin(), file.end()), argv[2], argv[3],
               argc == 7 ? argv[5] : nullptr, argc == 7 ? argv[6] : nullptr};
    const HMODULE module = loadBesideThisProgram();
    if (module == nullptr) return misbehaved("the library could not be loaded");
    const auto connect = lookUp<StatusCall>(module, library.connect);
    if (connect == nullptr) return misbehaved("the connect function is not exported");
    if (connect() != 1) return kNoPort;
    return scenario->play(module);
}
