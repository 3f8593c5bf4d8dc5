// Message boxes on every backend: the application title as caption unless one is given, the
// answer of the button pressed, and a box asked for on a library thread shown by the UI thread.
#include <atomic>
#include <thread>
#include <vector>

#include "harness.h"
#include "test_dialog.h"
#include "ui/application.h"

namespace qhn::ui::testing {
namespace {

template <typename Harness>
class BackendMessageBox : public BackendTest<Harness> {
  protected:
    BackendMessageBox() { SetAppTitle("QHN5876_Utility"); }
    ~BackendMessageBox() override { SetAppTitle(""); }
};
TYPED_TEST_SUITE(BackendMessageBox, Harnesses, TestBackendName);

TYPED_TEST(BackendMessageBox, BoxesCarryTheApplicationTitleAndAnswerWithTheButtonPressed) {
    const struct {
        const char* text;
        const char* caption;
        MessageBoxType type;
        int answer;
        bool fromLibrary;
        const char* shownCaption;
    } cases[] = {
        {"Get all data finished.", nullptr, MessageBoxType::Ok, kIdOk, false, "QHN5876_Utility"},
        {"first", "", MessageBoxType::OkCancel, kIdCancel, false, "QHN5876_Utility"},
        {"second", "Question", MessageBoxType::YesNo, kIdNo, false, "Question"},
        {"Suspend Failed!!!", nullptr, MessageBoxType::Ok, kIdOk, true, "QHN5876_Utility"},
        {"Asked by a worker", "Worker box", MessageBoxType::YesNo, kIdNo, true, "Worker box"},
        {"Overwrite?", "", MessageBoxType::OkCancel, kIdCancel, true, "QHN5876_Utility"},
    };
    TestDialog dialog(allKindsTemplate());
    this->backend.runShown(dialog, [&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text);
            this->backend.answerMessageBox(c.answer);
            const auto ask = [&] {
                return c.caption == nullptr ? dialog.MessageBox(c.text)
                                            : dialog.MessageBox(c.text, c.caption, c.type);
            };
            int result = -1;
            if (c.fromLibrary) {
                std::atomic<bool> answered{false};
                std::thread library([&] {
                    result = ask();
                    answered = true;
                });
                EXPECT_TRUE(this->backend.runUntil([&] { return answered.load(); }));
                library.join();
            } else {
                result = ask();
            }
            EXPECT_EQ(result, c.answer);
            const std::vector<BoxSeen> seen = this->backend.boxesSeen();
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.back().caption, c.shownCaption);
            EXPECT_EQ(seen.back().text, c.text);
            EXPECT_TRUE(seen.back().onUiThread);
        }
        EXPECT_EQ(this->backend.boxesSeen().size(), std::size(cases));
    });
}

}  // namespace
}  // namespace qhn::ui::testing
