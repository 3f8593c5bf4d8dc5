#pragma once

#include <memory>
#include <utility>

#include "process/process_exit.h"

namespace qhn::process {

// The one object behind a shared library's exported functions, when that object holds threads
// or what they wait on. It is destroyed when the library is unloaded (FreeLibrary after a
// disconnect frees everything), but never when the process exits on Windows: the other threads
// have been killed by then, perhaps inside a lock or the lazy set-up of a condition variable,
// and destroying what they used would wait for them for ever. The system frees it all anyway.
template <typename T>
class ProcessWide {
  public:
    explicit ProcessWide(std::unique_ptr<T> object) : object_(std::move(object)) {}
    ~ProcessWide() {
        if (processIsExiting()) static_cast<void>(object_.release());
    }
    ProcessWide(const ProcessWide&) = delete;
    ProcessWide& operator=(const ProcessWide&) = delete;

    T& operator*() const { return *object_; }
    T* operator->() const { return object_.get(); }

  private:
    std::unique_ptr<T> object_;
};

}  // namespace qhn::process
