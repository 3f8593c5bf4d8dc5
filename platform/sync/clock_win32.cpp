#include <windows.h>
// The multimedia timer functions need the Windows types declared first.
#include <mmsystem.h>

#include "sync/clock.h"

namespace qhn::sync {

// The multimedia clock: millisecond steps, where the tick count moves in steps of the system
// tick (about 15 ms).
uint32_t monotonicMillis() { return timeGetTime(); }

void sleepMillis(uint32_t ms) { Sleep(ms); }

}  // namespace qhn::sync
