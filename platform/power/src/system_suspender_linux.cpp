/*
 * Chooses the login manager on the system bus, with the default resume bound, as the Linux
 * suspender.
 */
#include "power/system_suspender.h"

#include "login_manager_suspender.h"

namespace qhn::power {

std::unique_ptr<Suspender> systemSuspender() { return std::make_unique<LoginManagerSuspender>(); }

}  // namespace qhn::power
