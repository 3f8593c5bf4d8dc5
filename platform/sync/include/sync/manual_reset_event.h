#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace qhn::sync {

// An event that stays signalled until reset, with a timed wait: the hand-over point between a
// thread that produces a result and one that waits for it. On Windows it is the system's slim
// lock and condition variable: the C++ library's timed condition wait there wakes tens of
// milliseconds late, which would add that much to every command exchange, and an event object
// costs a call into the kernel (under Wine a trip to its server) for every set, reset and wait,
// where the slim lock and condition variable stay in the process while nobody has to sleep.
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
    struct Native;  // the system's lock and condition variable
    std::unique_ptr<Native> native_;
    bool signalled_;
#else
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
#endif
};

}  // namespace qhn::sync
