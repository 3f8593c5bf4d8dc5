/*
 * Checks the thread priority and the clock against the running Windows system: the priority is
 * also read from the thread itself, and the clock is measured over a sleep.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <windows.h>

#include <thread>

#include "sync/clock.h"
#include "sync/manual_reset_event.h"
#include "sync/thread_priority.h"
#include "sync/timer_resolution.h"

namespace qhn::sync {
namespace {

TEST(ThreadPriorityWin32, AnyLevelGivesTimeCriticalPriority) {
    ManualResetEvent release;
    // The thread has to stay alive while its priority is changed; the 60 s limit ends it if no
    // release comes.
    std::thread idle([&release] { release.waitFor(60000); });
    for (const int level : {1, 10, 99}) {
        SCOPED_TRACE(level);
        // Without this step the levels 10 and 99 would pass on the priority left by level 1.
        SetThreadPriority(pthread_gethandle(idle.native_handle()), THREAD_PRIORITY_NORMAL);
        const auto granted = raiseToRealTimePriority(idle, level);
        ASSERT_TRUE(granted.has_value());
        EXPECT_EQ(*granted, THREAD_PRIORITY_TIME_CRITICAL);
        EXPECT_EQ(GetThreadPriority(pthread_gethandle(idle.native_handle())),
                  THREAD_PRIORITY_TIME_CRITICAL);
    }
    release.set();
    idle.join();
}

TEST(ClockWin32, CountsMillisecondsAcrossASleep) {
    const FineTimerResolution fine;
    const uint32_t start = monotonicMillis();
    sleepMillis(50);
    // Unsigned subtraction stays right across a wrap: from 0xFFFFFFF0 to 0x00000022 it gives 50.
    const uint32_t elapsed = monotonicMillis() - start;
    // Only the lower bound is certain; the upper one is generous and catches a wrong unit.
    EXPECT_GE(elapsed, 45u);
    EXPECT_LT(elapsed, 5000u);
}

}  // namespace
}  // namespace qhn::sync
