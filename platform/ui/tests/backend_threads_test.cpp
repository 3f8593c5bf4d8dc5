// Calls from other threads on every backend: carried out by the UI thread, posted calls run by
// its loops in posting order, and none after the window is gone.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "dialog_core.h"
#include "harness.h"
#include "test_dialog.h"

namespace qhn::ui::testing {
namespace {

template <typename Harness>
class BackendThreads : public BackendTest<Harness> {
  protected:
    const std::thread::id uiThread = std::this_thread::get_id();
};
TYPED_TEST_SUITE(BackendThreads, Harnesses, TestBackendName);

TYPED_TEST(BackendThreads, CallsFromALibraryThreadAreCarriedOutByTheUiThread) {
    TestDialog dialog(allKindsTemplate());
    detail::CallQueue& calls = detail::currentBackend()->calls();
    const auto servedBefore = calls.servedCount();
    std::thread library;
    std::string seenByLibrary;
    std::thread::id ranOn;
    std::string shown;
    dialog.onInit = [&] {
        library = std::thread([&] {
            Control(dialog, 1014).SetWindowText("Low battery");
            seenByLibrary = Control(dialog, 1014).GetWindowText();
            dialog.core()->call(0, [&] {
                ranOn = std::this_thread::get_id();
                shown = this->backend.read(dialog, 1014).text;
                return 0;
            });
            dialog.EndDialog(5);
        });
    };
    dialog.onDestroy = [&] { library.join(); };
    EXPECT_EQ(this->backend.runModal(dialog), 5);
    EXPECT_EQ(seenByLibrary, "Low battery");
    EXPECT_EQ(ranOn, this->uiThread);
    EXPECT_EQ(shown, "Low battery");
    EXPECT_EQ(calls.servedCount() - servedBefore, 4u);
}

// A device library calls into the dialog from its own thread until OnDestroy disconnects it, as
// the device utility's callbacks do.
TYPED_TEST(BackendThreads, ShutdownWhileALibraryThreadIsCallingInNeitherDeadlocksNorCrashes) {
    TestDialog dialog(allKindsTemplate());
    std::atomic<bool> connected{true};
    std::atomic<int> callsMade{0};
    std::thread library;
    dialog.onInit = [&] {
        library = std::thread([&] {
            while (connected) {
                ProgressBar(dialog, 1005).SetPos(callsMade % 100);
                ListBox(dialog, 1008).AddString("alarm");
                Control(dialog, 1014).SetWindowText(std::to_string(callsMade));
                Control(dialog, 1014).ShowWindow(true);
                if (++callsMade == 50) dialog.EndDialog(kIdCancel);
            }
        });
    };
    dialog.onDestroy = [&] {
        connected = false;
        library.join();
    };
    EXPECT_EQ(this->backend.runModal(dialog), kIdCancel);
    EXPECT_GE(callsMade, 50);
    EXPECT_FALSE(library.joinable());
    EXPECT_FALSE(dialog.IsWindow());

    // Calls after the window is gone return at once without effect.
    std::thread late([&] {
        ListBox(dialog, 1008).AddString("late");
        EXPECT_EQ(ListBox(dialog, 1008).GetCount(), 0);
        EXPECT_FALSE(Control(dialog, 1014).Exists());
    });
    late.join();
}

// Posted calls run later, never at once, in posting order on the UI thread: in the modal loop
// and inside a message box's loop. One may end the dialog; what is posted from then on, or once
// the window is gone, never runs.
TYPED_TEST(BackendThreads, PostedCallsRunInOrderAlsoInsideAMessageBoxAndNotAfterTheWindowIsGone) {
    TestDialog dialog(allKindsTemplate());
    std::vector<std::string> ran;
    std::vector<std::thread::id> threads;
    const auto record = [&](const char* name) {
        return [&ran, &threads, name] {
            ran.push_back(name);
            threads.push_back(std::this_thread::get_id());
        };
    };
    dialog.onInit = [&] {
        dialog.PostCall(record("posted in init"));
        ran.push_back("init");
        dialog.SetTimer(1, 0);
    };
    dialog.onTimer = [&](int id) {
        dialog.KillTimer(id);
        this->backend.answerMessageBox(kIdOk, [&] {
            std::thread library([&] {
                dialog.PostCall(record("a"));
                dialog.PostCall(record("b"));
            });
            library.join();  // the poster never waits for the UI thread
        });
        EXPECT_EQ(dialog.MessageBox("Waiting for posted calls", "Posted call test",
                                    MessageBoxType::OkCancel),
                  kIdOk);
        ran.push_back("box closed");
        dialog.PostCall([&] {
            dialog.EndDialog(3);
            dialog.PostCall(record("after the end"));
        });
    };
    EXPECT_EQ(this->backend.runModal(dialog), 3);
    dialog.PostCall(record("on a closed window"));
    this->backend.runUntil([] { return true; });
    EXPECT_EQ(ran, (std::vector<std::string>{"init", "posted in init", "a", "b", "box closed"}));
    EXPECT_EQ(threads, std::vector<std::thread::id>(3, this->uiThread));
}

}  // namespace
}  // namespace qhn::ui::testing
