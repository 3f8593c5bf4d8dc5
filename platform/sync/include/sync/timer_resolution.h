#pragma once

namespace qhn::sync {

// Holds the system timer at 1 ms resolution while it lives, so that 1 ms sleeps and timed waits
// last about 1 ms: Windows otherwise rounds them up to its tick of about 15 ms. Linux timers are
// fine-grained already, so there it does nothing.
class FineTimerResolution {
  public:
#ifdef _WIN32
    FineTimerResolution();
    ~FineTimerResolution();
#else
    FineTimerResolution() = default;
#endif
    FineTimerResolution(const FineTimerResolution&) = delete;
    FineTimerResolution& operator=(const FineTimerResolution&) = delete;

#ifdef _WIN32
  private:
    bool granted_;
#endif
};

}  // namespace qhn::sync
