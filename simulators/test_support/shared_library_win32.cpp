/*
 * Loads, queries and unloads a DLL through the Win32 loader, keeping the error number when loading
 * fails.
 */
#include "shared_library.h"

#include <windows.h>

namespace qhn::sim_test {

SharedLibrary::SharedLibrary(const std::string& path) : handle_(LoadLibraryA(path.c_str())) {
    if (handle_ == nullptr) error_ = "LoadLibrary failed, error " + std::to_string(GetLastError());
}

SharedLibrary::~SharedLibrary() { close(); }

void* SharedLibrary::symbol(const char* name) const {
    if (handle_ == nullptr) return nullptr;
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

bool SharedLibrary::close() {
    if (handle_ == nullptr) return false;
    const bool closed = FreeLibrary(static_cast<HMODULE>(handle_)) != FALSE;
    // Cleared whatever FreeLibrary returned, so the destructor after an explicit close() does not
    // drop a second reference.
    handle_ = nullptr;
    return closed;
}

}  // namespace qhn::sim_test
