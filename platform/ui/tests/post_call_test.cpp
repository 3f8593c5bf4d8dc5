/*
 * Checks that a call posted to a dialog runs later on the UI thread, in posting order, and is
 * dropped when the dialog's window is gone. Posted calls sit in a queue until the test pumps the
 * session or advances its time, so each test can compare what ran before and after that point.
 * Threads started here stand for a library that calls back, and each is joined before its test
 * ends.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "test_dialog.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::ui {
namespace {

using testing::TestDialog;

const DialogTemplate kPage{410,
                           "",
                           80,
                           40,
                           "MS Shell Dlg",
                           8,
                           DialogStyle::Child,
                           {{1002, ControlKind::Edit, "", 5, 5, 40, 14}}};

class PostCallTest : public ::testing::Test {
  protected:
    // The body runs after every member is initialized, so ran already exists when the driver opens
    // the dialog.
    PostCallTest() : driver(session, dialog) { driver.open(); }

    // Posts "name" from a thread of its own and returns once that thread has finished: the
    // poster never waits for the UI thread, even while the UI thread waits for the poster.
    void postFromLibraryThread(CDialog& target, const std::string& name) {
        // The posted call copies name because it runs after this function has returned, when the
        // caller's string may be gone.
        std::thread library([&] { target.PostCall([this, name] { ran.push_back(name); }); });
        // A PostCall that waited for the UI thread would deadlock here, since the UI thread is the
        // one that joins.
        library.join();
    }

    // The driver is built from the session and the dialog, so both have to be declared before it.
    headless::Session session;
    TestDialog dialog{testing::allKindsTemplate()};
    headless::DialogDriver driver;
    std::vector<std::string> ran;
};

TEST_F(PostCallTest, RunsLaterOnTheUiThreadInPostingOrder) {
    const std::thread::id uiThread = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    dialog.PostCall([&] {
        ran.push_back("ui");
        threads.push_back(std::this_thread::get_id());
    });
    std::thread library([&] {
        for (const char* name : {"a", "b", "c"}) {
            // name is copied because the loop variable is gone by the time the call runs.
            dialog.PostCall([&, name] {
                ran.push_back(name);
                threads.push_back(std::this_thread::get_id());
            });
        }
    });
    library.join();
    EXPECT_TRUE(ran.empty()) << "posting runs nothing, also on the UI thread";
    // One call from the UI thread and three from the library's thread make 4.
    EXPECT_EQ(session.pump(), 4);
    EXPECT_EQ(ran, (std::vector<std::string>{"ui", "a", "b", "c"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(4, uiThread));
}

TEST_F(PostCallTest, ACallbackWhileTheUiThreadIsInsideALibraryCallRunsAfterIt) {
    // The handler stands for a getter that waits for the library's thread, which calls back.
    dialog.MapClick(1002, [&] {
        postFromLibraryThread(dialog, "callback");
        ran.push_back("library call returned");
    });
    ASSERT_TRUE(driver.click(1002));
    session.pump();
    EXPECT_EQ(ran, (std::vector<std::string>{"library call returned", "callback"}));
}

TEST_F(PostCallTest, ACallbackDuringPauseWaitsUntilThePauseEnds) {
    dialog.MapClick(1002, [&] {
        postFromLibraryThread(dialog, "callback");
        dialog.Pause(500);
        ran.push_back("paused");
    });
    ASSERT_TRUE(driver.click(1002));
    EXPECT_EQ(ran, std::vector<std::string>{"paused"}) << "a pause handles no messages";
    // Advancing by 0 is enough, as the callback waits for the pause to end and not for a later
    // time.
    session.advance(0);
    EXPECT_EQ(ran, (std::vector<std::string>{"paused", "callback"}));
}

TEST(PostCallDropped, CallsForAWindowThatIsGoneNeverRun) {
    headless::Session session;
    std::vector<std::string> ran;
    auto record = [&](const char* name) { return [&ran, name] { ran.push_back(name); }; };

    TestDialog neverCreated(testing::allKindsTemplate());
    neverCreated.PostCall(record("never created"));

    TestDialog host(testing::allKindsTemplate());
    headless::DialogDriver driver(session, host);
    driver.open();
    TestDialog page(kPage);
    ASSERT_TRUE(page.Create(host, 1010));
    page.PostCall(record("page before destroy"));
    host.PostCall(record("host"));
    page.DestroyWindow();
    page.PostCall(record("page after destroy"));

    // A posted call that destroys its window drops the calls queued behind it.
    host.PostCall([&] { host.DestroyWindow(); });
    host.PostCall(record("host after its destroy"));
    // Of the six calls queued, "host" and the one that destroys the host's window run; the other
    // four find their window gone or not yet created.
    session.pump();
    EXPECT_EQ(ran, std::vector<std::string>{"host"});
    EXPECT_FALSE(host.IsWindow());
}

// A library thread calls back without pause until the page disconnects it in OnDestroy.
TEST(PostCallDropped, NoCallbackReachesADialogAfterItsWindowIsDestroyed) {
    headless::Session session;
    TestDialog dialog(testing::allKindsTemplate());
    headless::DialogDriver driver(session, dialog);
    driver.open();
    ListBox events(dialog, 1008);
    // The atomics are shared with the library's thread, while destroyed and ranAfterDestroy are
    // touched on the UI thread alone.
    std::atomic<bool> connected{true};
    std::atomic<int> posted{0};
    bool destroyed = false;
    int ranAfterDestroy = 0;
    std::thread library([&] {
        while (connected) {
            dialog.PostCall([&] {
                if (destroyed) ++ranAfterDestroy;
                events.AddString("alarm");
            });
            ++posted;
        }
    });
    // Joining before destroyed is set means no new post can follow, so a count above 0 could come
    // only from calls still queued at that moment.
    dialog.onDestroy = [&] {
        connected = false;
        library.join();
        destroyed = true;
    };
    ASSERT_TRUE(session.pumpUntil([&] { return posted >= 50 && events.GetCount() >= 10; }));
    driver.pressEscape();
    session.pump();
    EXPECT_FALSE(library.joinable());
    EXPECT_EQ(ranAfterDestroy, 0);
}

}  // namespace
}  // namespace qhn::ui
