/*
 * Sets first-in first-out scheduling at the clamped level and returns the priority read back from
 * the thread.
 */
#include "sync/thread_priority.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>

namespace qhn::sync {

std::optional<int> raiseToRealTimePriority(std::thread& thread, int level) {
    const pthread_t handle = thread.native_handle();
    sched_param param{};
    // Linux offers 1 to 99 here, so 0 becomes 1 and 150 becomes 99; without the clamp such a
    // request would be refused.
    param.sched_priority =
        std::clamp(level, sched_get_priority_min(SCHED_FIFO), sched_get_priority_max(SCHED_FIFO));
    if (pthread_setschedparam(handle, SCHED_FIFO, &param) != 0) return std::nullopt;

    int policy = 0;
    sched_param readBack{};
    if (pthread_getschedparam(handle, &policy, &readBack) != 0) return std::nullopt;
    return readBack.sched_priority;
}

}  // namespace qhn::sync
