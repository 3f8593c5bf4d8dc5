#pragma once

namespace qhn::process {

// Keeps the module that holds this code loaded while it lives. The receiver thread runs the
// library's code, so it holds one: unloading the library while it is connected then leaves it
// mapped instead of pulling the code from under the thread, and the unload never has to stop
// the thread itself. That matters on Windows, where a library is unloaded under the system's
// loader lock and a thread cannot end while another holds that lock. Elsewhere it does nothing:
// unloading there stops the thread.
class ModulePin {
  public:
#ifdef _WIN32
    ModulePin();
    ~ModulePin();
#else
    ModulePin() = default;
#endif
    ModulePin(const ModulePin&) = delete;
    ModulePin& operator=(const ModulePin&) = delete;

#ifdef _WIN32
  private:
    void* module_;
#endif
};

}  // namespace qhn::process
