#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qhn::sync {

// An event that stays signalled until reset, with a timed wait: the hand-over point between a
// thread that produces a result and one that waits for it.
class ManualResetEvent {
  public:
    explicit ManualResetEvent(bool signalled = false) : signalled_(signalled) {}

    void set();
    void reset();
    // Returns true when the event is (or becomes) signalled within timeoutMs.
    bool waitFor(uint32_t timeoutMs);
    bool isSet();

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_;
};

}  // namespace qhn::sync
