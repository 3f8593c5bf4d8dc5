#pragma once

#include <memory>

#include "power/suspender.h"

namespace qhn::power {

// The suspender of the system the program runs on: the login manager on Linux, the power
// management call on Windows.
std::unique_ptr<Suspender> systemSuspender();

}  // namespace qhn::power
