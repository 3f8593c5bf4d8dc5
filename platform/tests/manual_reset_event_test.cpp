/*
 * Takes one event through its states: set at construction, still set after a wait, cleared by
 * reset(), and set again from another thread.
 */
#include "sync/manual_reset_event.h"

#include <gtest/gtest.h>

#include <thread>

namespace qhn::sync {
namespace {

TEST(ManualResetEvent, StaysSetUntilResetAndWakesAWaiter) {
    ManualResetEvent event(true);
    EXPECT_TRUE(event.waitFor(0));
    EXPECT_TRUE(event.waitFor(0)) << "a wait does not consume a manual-reset event";
    event.reset();
    EXPECT_FALSE(event.waitFor(20));
    // The set may come before or during the wait below; both orders must succeed.
    std::thread setter([&] { event.set(); });
    EXPECT_TRUE(event.waitFor(10000));
    setter.join();
}

}  // namespace
}  // namespace qhn::sync
