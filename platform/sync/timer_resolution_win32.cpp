#include <windows.h>
// The multimedia timer functions need the Windows types declared first.
#include <mmsystem.h>

#include "sync/timer_resolution.h"

namespace qhn::sync {

namespace {
constexpr UINT kPeriodMs = 1;
}

FineTimerResolution::FineTimerResolution()
    : granted_(timeBeginPeriod(kPeriodMs) == TIMERR_NOERROR) {}

// Every granted request must be matched, or the system keeps the fine resolution (and its cost
// in power) until the process ends.
FineTimerResolution::~FineTimerResolution() {
    if (granted_) timeEndPeriod(kPeriodMs);
}

}  // namespace qhn::sync
