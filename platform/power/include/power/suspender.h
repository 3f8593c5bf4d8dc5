#pragma once

namespace qhn::power {

// Puts the computer to sleep. Suspend() blocks while the computer sleeps: it returns true only
// once the computer has resumed, and false at once when the suspend is refused or cannot be
// asked for.
class Suspender {
  public:
    virtual ~Suspender() = default;
    virtual bool Suspend() = 0;
};

}  // namespace qhn::power
