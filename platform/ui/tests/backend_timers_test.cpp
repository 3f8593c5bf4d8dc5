// Timers and the end of a modal dialog on every backend.
#include <algorithm>
#include <string>
#include <vector>

#include "harness.h"
#include "test_dialog.h"

namespace qhn::ui::testing {
namespace {

template <typename Harness>
class BackendTimers : public BackendTest<Harness> {};
TYPED_TEST_SUITE(BackendTimers, Harnesses, TestBackendName);

TYPED_TEST(BackendTimers, APeriodZeroTimerTicksInTheModalLoopUntilEndDialogEndsDoModal) {
    TestDialog dialog(allKindsTemplate());
    int ticks = 0;
    dialog.onInit = [&] { dialog.SetTimer(1, 0); };
    dialog.onTimer = [&](int) {
        if (++ticks == 3) dialog.EndDialog(7);
    };
    EXPECT_EQ(this->backend.runModal(dialog), 7);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_EQ(dialog.calls,
              (std::vector<std::string>{"init", "timer 1", "timer 1", "timer 1", "destroy"}));
}

// Each timer ticks with its own id until it is killed; a long period keeps its timer from
// ticking within the test. The dialog ends on the periodic timer once the other has been killed,
// so on a real backend no count depends on how many turns a loaded machine takes in 30 ms.
TYPED_TEST(BackendTimers, TimersTickByTheirIdsUntilKilled) {
    TestDialog dialog(allKindsTemplate());
    std::vector<int> ticks;
    bool killedOnce = false;
    bool killedTwice = true;
    dialog.onInit = [&] {
        dialog.SetTimer(1, 0);
        dialog.SetTimer(2, 30);
        dialog.SetTimer(3, 600000);
    };
    dialog.onTimer = [&](int id) {
        ticks.push_back(id);
        if (id == 1 && std::count(ticks.begin(), ticks.end(), 1) == 3) {
            killedOnce = dialog.KillTimer(1);
            killedTwice = dialog.KillTimer(1);
        }
        if (id == 2 && killedOnce && std::count(ticks.begin(), ticks.end(), 2) >= 2) {
            dialog.EndDialog(kIdOk);
        }
    };
    EXPECT_EQ(this->backend.runModal(dialog), kIdOk);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 1), 3) << "no tick after it was killed";
    EXPECT_GE(std::count(ticks.begin(), ticks.end(), 2), 2);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), 3), 0);
    EXPECT_EQ(ticks.back(), 2);
    EXPECT_TRUE(killedOnce);
    EXPECT_FALSE(killedTwice) << "a killed timer is no longer armed";
}

}  // namespace
}  // namespace qhn::ui::testing
