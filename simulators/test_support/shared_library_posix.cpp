/*
 * Loads, queries and unloads a shared library through the dlopen family.
 */
#include "shared_library.h"

#include <dlfcn.h>

namespace qhn::sim_test {

SharedLibrary::SharedLibrary(const std::string& path)
    : handle_(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) error_ = dlerror();
}

SharedLibrary::~SharedLibrary() { close(); }

void* SharedLibrary::symbol(const char* name) const {
    return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

bool SharedLibrary::close() {
    if (handle_ == nullptr) return false;
    const bool closed = dlclose(handle_) == 0;
    // Cleared even when dlclose fails, so a second close() or the destructor does not release the
    // handle again.
    handle_ = nullptr;
    return closed;
}

}  // namespace qhn::sim_test
