#include "process/module_pin.h"

#include <windows.h>

namespace qhn::process {

namespace {
// Any address inside this module names it.
void anchor() {}
}  // namespace

ModulePin::ModulePin() : module_(nullptr) {
    HMODULE module = nullptr;
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                           reinterpret_cast<LPCWSTR>(&anchor), &module)) {
        module_ = module;
    }
}

// Released by the thread that stopped the receiver, never by the receiver itself: the caller
// holds a reference of its own, so this never unloads the module under the caller's feet.
ModulePin::~ModulePin() {
    if (module_ != nullptr) FreeLibrary(static_cast<HMODULE>(module_));
}

}  // namespace qhn::process
