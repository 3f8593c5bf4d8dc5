#include <windows.h>
// powrprof.h needs the types of windows.h first.
#include <powrprof.h>

#include "power/system_suspender.h"

namespace qhn::power {

namespace {

// Suspends (never hibernates) through SetSuspendState, which returns once the computer has
// resumed. The call needs the shutdown privilege, which a process holds but has not enabled.
// It asks for a forced suspend, as the sleep key means "now"; Windows since Vista ignores the
// force flag and lets no program veto a suspend anyway, so the request stays the same there.
class PowerStateSuspender : public Suspender {
  public:
    bool Suspend() override {
        if (!EnableShutdownPrivilege()) return false;
        return SetSuspendState(FALSE /*hibernate*/, TRUE /*force*/,
                               FALSE /*disable wake events*/) != FALSE;
    }

  private:
    static bool EnableShutdownPrivilege() {
        HANDLE token = nullptr;
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
            return false;
        TOKEN_PRIVILEGES privileges{};
        privileges.PrivilegeCount = 1;
        privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
        const bool enabled =
            LookupPrivilegeValueW(nullptr, L"SeShutdownPrivilege",
                                  &privileges.Privileges[0].Luid) &&
            AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
            GetLastError() == ERROR_SUCCESS;
        CloseHandle(token);
        return enabled;
    }
};

}  // namespace

std::unique_ptr<Suspender> systemSuspender() { return std::make_unique<PowerStateSuspender>(); }

}  // namespace qhn::power
