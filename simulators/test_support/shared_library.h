#pragma once

#include <string>

namespace qhn::sim_test {

// A shared library loaded at run time, as a program loads it (dlopen or LoadLibrary), and
// unloaded on destruction or close().
class SharedLibrary {
  public:
    explicit SharedLibrary(const std::string& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    // Why loading failed, in the system's words.
    const std::string& error() const { return error_; }
    // The address of an exported function, or nullptr.
    void* symbol(const char* name) const;
    // Unloads; true when the system reports success.
    bool close();

    template <typename Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(symbol(name));
    }

  private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace qhn::sim_test
