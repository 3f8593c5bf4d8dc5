#pragma once

#include <chrono>
#include <string>

#include "power/suspender.h"

namespace qhn::power {

// Suspends through the login manager (org.freedesktop.login1) over D-Bus: calls its Suspend
// method without interactive authorisation, then waits for its PrepareForSleep signal to say
// that the sleep has begun and ended. False when the bus or the manager is not there, when the
// manager refuses, or when no resume is seen within resumeBound of the manager's answer.
class LoginManagerSuspender : public Suspender {
  public:
    // The monotonic clock stands still while the computer sleeps, so the bound counts only the
    // time awake: going to sleep and waking up again.
    static constexpr std::chrono::seconds kDefaultResumeBound{120};
    static constexpr std::chrono::seconds kCallTimeout{30};

    // An empty busAddress means the system bus, where the login manager lives.
    explicit LoginManagerSuspender(std::string busAddress = "",
                                   std::chrono::milliseconds resumeBound = kDefaultResumeBound);

    bool Suspend() override;

  private:
    std::string busAddress_;
    std::chrono::milliseconds resumeBound_;
};

}  // namespace qhn::power
