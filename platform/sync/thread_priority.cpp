/*
 * Asks for the top first-in first-out priority, then reads back what the thread has, so the result
 * reports its state and not the request.
 */
#include "sync/thread_priority.h"

#include <pthread.h>
#include <sched.h>

namespace qhn::sync {

std::optional<int> raiseToHighestPriority(std::thread& thread) {
    const pthread_t handle = thread.native_handle();
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO);
    if (pthread_setschedparam(handle, SCHED_FIFO, &param) != 0) return std::nullopt;

    int policy = 0;
    sched_param readBack{};
    if (pthread_getschedparam(handle, &policy, &readBack) != 0) return std::nullopt;
    // The system's maximum (99 on Linux) is reported as 15; another value is returned unscaled.
    if (policy == SCHED_FIFO && readBack.sched_priority == sched_get_priority_max(SCHED_FIFO)) {
        return kTimeCriticalPriority;
    }
    return readBack.sched_priority;
}

}  // namespace qhn::sync
