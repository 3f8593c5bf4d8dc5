#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qhn::sync {

// An event that stays signalled until reset, with a timed wait: the hand-over point between a
// thread that produces a result and one that waits for it. On Windows it is the system's event
// object: the C++ library's timed condition wait there wakes tens of milliseconds late, which
// would add that much to every command exchange.
class ManualResetEvent {
  public:
    explicit ManualResetEvent(bool signalled = false);
    ~ManualResetEvent();
    ManualResetEvent(const ManualResetEvent&) = delete;
    ManualResetEvent& operator=(const ManualResetEvent&) = delete;

    void set();
    void reset();
    // Returns true when the event is (or becomes) signalled within timeoutMs.
    bool waitFor(uint32_t timeoutMs);
    bool isSet();

  private:
#ifdef _WIN32
    void* handle_;
#else
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
#endif
};

}  // namespace qhn::sync
