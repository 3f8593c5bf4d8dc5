/*
 * Plays one call against close() on two threads, with two events fixing the order: the reader
 * reports that it is inside, then close() runs the wake function, which releases the reader.
 */
#include "in_flight_calls.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "sync/manual_reset_event.h"

namespace qhn::serial {
namespace {

TEST(InFlightCalls, CloseWakesTheCallInsideWaitsForItToLeaveAndRefusesLaterCalls) {
    InFlightCalls calls;
    sync::ManualResetEvent entered(false);
    sync::ManualResetEvent woken(false);
    std::atomic<bool> left{false};
    // The plain bools are read only after join(); `left` is read before it and so must be atomic.
    bool okInside = false;
    bool closingBeforeClose = true;
    bool closingAfterWake = false;
    std::thread reader([&] {
        {
            InFlightCalls::Call call(calls);
            okInside = call.ok;
            closingBeforeClose = call.closing();
            entered.set();
            woken.waitFor(10000);  // blocked in the device until close() wakes it
            closingAfterWake = call.closing();
            // Still inside the device: close() must not return before this call leaves.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Raised before the Call is destroyed at the end of the block, so a close() that waits
            // for the call to leave must find it true.
            left = true;
        }
    });
    // Without this wait close() could come before the reader has entered, and the call would be
    // refused instead of woken.
    ASSERT_TRUE(entered.waitFor(10000));
    EXPECT_TRUE(calls.close([&] { woken.set(); }));
    EXPECT_TRUE(left) << "close returned while a call was still inside the device";
    reader.join();
    EXPECT_TRUE(okInside);
    EXPECT_FALSE(closingBeforeClose);
    EXPECT_TRUE(closingAfterWake);

    InFlightCalls::Call late(calls);
    EXPECT_FALSE(late.ok);
    int wakes = 0;
    EXPECT_FALSE(calls.close([&] { ++wakes; })) << "only the first close releases the device";
    EXPECT_EQ(wakes, 0);
}

}  // namespace
}  // namespace qhn::serial
