/*
 * Names a thread through pthreads, cutting the name first because Linux refuses a longer one
 * outright instead of shortening it.
 */
#include "sync/thread_name.h"

#include <pthread.h>

#include <cstring>
#include <string>

namespace qhn::sync {

void nameThread(std::thread& thread, const char* name) {
    constexpr size_t kLongestName = 15;
    const std::string kept(name, strnlen(name, kLongestName));
    pthread_setname_np(thread.native_handle(), kept.c_str());
}

}  // namespace qhn::sync
