/*
 * Asks for levels inside and outside the first-in first-out range on a parked thread, then checks
 * through pthreads what the thread got. A refusal is accepted as well, because the right to
 * real-time scheduling depends on the account that runs the test.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sched.h>

#include <condition_variable>
#include <mutex>

#include "sync/thread_priority.h"

namespace qhn::sync {
namespace {

// A thread that waits until the test lets it end.
class IdleThread {
  public:
    IdleThread()
        : thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              released_.wait(lock, [this] { return done_; });
          }) {}
    ~IdleThread() {
        {
            // Changing done_ under the mutex keeps the thread from testing it, missing the
            // notification and then sleeping for ever.
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        released_.notify_all();
        // The thread uses the other members, so it must end before they are destroyed.
        thread_.join();
    }
    std::thread& thread() { return thread_; }

  private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool done_ = false;
    // Declared last because members are built in this order: the thread starts at once and needs
    // the mutex, the condition variable and done_ to exist.
    std::thread thread_;
};

TEST(ThreadPriority, GetsTheLevelAskedForWithinTheSystemRangeOrStaysNormal) {
    const int lowest = sched_get_priority_min(SCHED_FIFO);
    const int highest = sched_get_priority_max(SCHED_FIFO);
    // With Linux's range of 1 to 99, asking for -4 must give 1 and asking for 104 must give 99.
    const struct {
        int asked;
        int expected;
    } cases[] = {{10, 10}, {lowest - 5, lowest}, {highest + 5, highest}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // A new thread for each case starts without the priority granted in the case before.
        IdleThread idle;
        const auto granted = raiseToRealTimePriority(idle.thread(), c.asked);
        int policy = 0;
        sched_param param{};
        ASSERT_EQ(pthread_getschedparam(idle.thread().native_handle(), &policy, &param), 0);
        if (!granted) {
            EXPECT_EQ(policy, SCHED_OTHER) << "a refused request leaves the thread as it was";
            continue;
        }
        EXPECT_EQ(*granted, c.expected);
        EXPECT_EQ(policy, SCHED_FIFO);
        EXPECT_EQ(param.sched_priority, c.expected);
    }
}

}  // namespace
}  // namespace qhn::sync
