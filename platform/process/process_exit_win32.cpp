// The library's entry point, built into the shared libraries only: it notes whether a detach
// comes from the process exiting (reserved is non-null then) or from FreeLibrary. The C runtime
// calls it before it runs the destructors of the library's static objects.
#include "process/process_exit.h"

#include <windows.h>

namespace {
bool exiting = false;
}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD reason, LPVOID reserved) {
    if (reason == DLL_PROCESS_DETACH) exiting = reserved != nullptr;
    return TRUE;
}

namespace qhn::process {

bool processIsExiting() { return exiting; }

}  // namespace qhn::process
