#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "dialog_core.h"
#include "test_dialog.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::ui {
namespace {

using testing::TestDialog;

// An upper limit, not a delay: waitForCall returns as soon as a call is queued.
constexpr auto kGenerous = std::chrono::seconds(20);

class CrossThreadTest : public ::testing::Test {
  protected:
    CrossThreadTest() : driver(session, dialog) { driver.open(); }

    detail::CallQueue& calls() { return detail::currentBackend()->calls(); }

    headless::Session session;
    TestDialog dialog{testing::allKindsTemplate()};
    headless::DialogDriver driver;
    ListBox events{dialog, 1008};
    Control label{dialog, 1001};
};

TEST_F(CrossThreadTest, ACallFromAnotherThreadWaitsUntilTheUiThreadCarriesItOut) {
    std::atomic<bool> returned{false};
    std::thread library([&] {
        events.AddString("Over voltage");
        returned = true;
    });
    ASSERT_TRUE(calls().waitForCall(kGenerous));
    // No race with the thread: it stays blocked in AddString until the pump below, so it cannot
    // have set the flag yet.
    EXPECT_FALSE(returned) << "the caller waits for the UI thread";
    EXPECT_EQ(driver.control(1008).items.size(), 0u) << "nothing happened before the UI ran it";
    EXPECT_EQ(session.pump(), 1);
    library.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(events.GetText(0), "Over voltage");
}

TEST_F(CrossThreadTest, ResultsComeBackToTheCallingThread) {
    label.SetWindowText("Low battery");
    std::string read;
    std::thread library([&] { read = label.GetWindowText(); });
    ASSERT_TRUE(session.pumpUntil([&] { return calls().servedCount() == 1; }));
    library.join();
    EXPECT_EQ(read, "Low battery");
}

TEST_F(CrossThreadTest, AUiThreadCallRunsAtOnceAlsoInsideAServedCall) {
    label.SetWindowText("now");
    EXPECT_EQ(label.GetWindowText(), "now");
    // Nothing was queued, so the calls above ran directly on this thread.
    EXPECT_EQ(calls().servedCount(), 0u);

    // A callback's control call is served by the UI thread; the handler it lands in may call
    // further controls without queueing to itself.
    dialog.MapNotify(1008, Notification::SelectionChanged, [] {});
    std::thread library([&] {
        dialog.ShowWindow(false);
        label.ShowWindow(false);
    });
    // Two calls, one for each ShowWindow in the thread.
    ASSERT_TRUE(session.pumpUntil([&] { return calls().servedCount() == 2; }));
    library.join();
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(label.IsWindowVisible());
}

TEST_F(CrossThreadTest, AQueuedCallIsDroppedWhenTheWindowIsDestroyed) {
    std::atomic<bool> returned{false};
    std::thread library([&] {
        events.AddString("Sleep Key");
        returned = true;
    });
    ASSERT_TRUE(calls().waitForCall(kGenerous));
    dialog.onDestroy = [&] { library.join(); };  // would deadlock if the call were still queued
    driver.pressEscape();
    EXPECT_TRUE(returned);
    EXPECT_FALSE(dialog.IsWindow());
    // The thread was released without its call being carried out, so the count stays at 0.
    EXPECT_EQ(calls().servedCount(), 0u);
}

TEST_F(CrossThreadTest, ManyThreadsCallingAtOnceAreAllServed) {
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kCallsEach; ++i) events.AddString(std::to_string(t));
        });
    }
    // Waits for 4 * 50 = 200 calls before joining; a thread with an unserved call could not
    // finish.
    ASSERT_TRUE(session.pumpUntil([&] {
        return calls().servedCount() == static_cast<std::uint64_t>(kThreads * kCallsEach);
    }));
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(events.GetCount(), kThreads * kCallsEach);
}

}  // namespace
}  // namespace qhn::ui
