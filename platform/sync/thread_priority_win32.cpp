#include "sync/thread_priority.h"

#include <pthread.h>
#include <windows.h>

namespace qhn::sync {

// Windows has no level to choose here: the highest priority a normal-class process can give a
// thread is time-critical, and that is what a receiver of single bytes needs.
std::optional<int> raiseToRealTimePriority(std::thread& thread, int /*level*/) {
    const HANDLE handle = pthread_gethandle(thread.native_handle());
    if (handle == nullptr || !SetThreadPriority(handle, THREAD_PRIORITY_TIME_CRITICAL)) {
        return std::nullopt;
    }
    const int priority = GetThreadPriority(handle);
    if (priority == THREAD_PRIORITY_ERROR_RETURN) return std::nullopt;
    return priority;
}

}  // namespace qhn::sync
