/*
 * Checks timers against a clock that moves only when the session is told to, so exact times can be
 * expected. A test arms timers on the dialog, advances the session, and compares the ticks
 * recorded with the time of each. The fixture's handler records a tick first and then calls the
 * test's own hook, which may arm, kill or pause from inside it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_dialog.h"
#include "ui/application.h"
#include "ui_testing/dialog_driver.h"

namespace qhn::ui {
namespace {

using testing::TestDialog;

const DialogTemplate kEmpty{300, "Timers", 100, 50};

// Records every tick as "time:id".
class ClockTest : public ::testing::Test {
  protected:
    ClockTest() : driver(session, dialog) {
        dialog.onTimer = [this](int id) {
            ticks.push_back(std::to_string(session.now()) + ":" + std::to_string(id));
            if (onTick) onTick(id);
        };
        driver.open();
    }

    headless::Session session;
    TestDialog dialog{kEmpty};
    headless::DialogDriver driver;
    std::vector<std::string> ticks;
    std::function<void(int)> onTick;
};

TEST_F(ClockTest, TimersFireInDueOrderWithPeriodZeroAsShortestInterval) {
    // When several timers are due together, the one armed longest ago goes first, and firing arms
    // it anew. At 30 ms timer 1, armed at 0, precedes timer 3, armed again at 20.
    dialog.SetTimer(1, 30);
    dialog.SetTimer(2, 20);
    dialog.SetTimer(3, 0);  // 10 ms
    session.advance(60);
    EXPECT_EQ(ticks, (std::vector<std::string>{"10:3", "20:2", "20:3", "30:1", "30:3", "40:2",
                                               "40:3", "50:3", "60:1", "60:2", "60:3"}));
    EXPECT_EQ(session.now(), 60);
}

TEST_F(ClockTest, EqualDueTimesFireInArmingOrder) {
    dialog.SetTimer(7, 50);
    dialog.SetTimer(2, 50);
    dialog.SetTimer(5, 50);
    session.advance(50);
    EXPECT_EQ(ticks, (std::vector<std::string>{"50:7", "50:2", "50:5"}));
}

TEST_F(ClockTest, SettingAnArmedTimerRestartsIt) {
    dialog.SetTimer(1, 50);
    dialog.SetTimer(2, 200);
    session.advance(30);
    // Setting it again also moves timer 1 behind timer 2 in arming order, as the list shows. The
    // next call, at 30 ms with period 50, makes it due at 80.
    dialog.SetTimer(1, 500);
    EXPECT_EQ(session.armedTimers(dialog),
              (std::vector<std::pair<int, unsigned>>{{2, 200}, {1, 500}}));
    dialog.SetTimer(1, 50);
    dialog.KillTimer(2);
    session.advance(60);
    EXPECT_EQ(ticks, (std::vector<std::string>{"80:1"}));
}

TEST_F(ClockTest, KillInsideAHandlerStopsTimersDueAtTheSameTime) {
    onTick = [this](int id) {
        if (id == 1) {
            dialog.KillTimer(1);
            dialog.KillTimer(2);
            // Only period 0 is raised to 10 ms: 5 stays 5, so timer 3 fires at 15.
            dialog.SetTimer(3, 5);
        }
    };
    dialog.SetTimer(1, 10);
    dialog.SetTimer(2, 10);
    EXPECT_TRUE(session.runUntil([&] { return ticks.size() == 2; }));
    EXPECT_EQ(ticks, (std::vector<std::string>{"10:1", "15:3"}));
    EXPECT_FALSE(dialog.KillTimer(2));
}

TEST_F(ClockTest, OneShotStepsRearmedInTheirHandlerRunToTheEnd) {
    int step = 0;
    onTick = [&](int) {
        dialog.KillTimer(1);
        if (++step < 5) dialog.SetTimer(1, 0);
    };
    dialog.SetTimer(1, 0);
    EXPECT_TRUE(session.runUntilIdle());
    EXPECT_EQ(step, 5);
    // Five steps, each re-armed with period 0, take 10 ms each.
    EXPECT_EQ(session.now(), 50);
}

TEST_F(ClockTest, PauseMovesTheClockAndTimersMissedMeanwhileFireOnceAfterwards) {
    onTick = [this](int id) {
        // The tick is already recorded, so size 1 means the first tick: the pause happens once and
        // moves the clock from 10 to 110.
        if (id == 1 && ticks.size() == 1) dialog.Pause(100);
    };
    dialog.SetTimer(1, 10);
    dialog.SetTimer(2, 20);
    session.advance(10);
    EXPECT_EQ(session.now(), 110);
    EXPECT_EQ(ticks, (std::vector<std::string>{"10:1"}));
    session.advance(0);
    // Timer 2 was due five times during the pause, at 20 to 100, but fires once and counts on from
    // 110.
    EXPECT_EQ(ticks, (std::vector<std::string>{"10:1", "110:2", "110:1"}));
    session.advance(20);
    EXPECT_EQ(ticks,
              (std::vector<std::string>{"10:1", "110:2", "110:1", "120:1", "130:2", "130:1"}));
}

TEST_F(ClockTest, DestroyingTheWindowDropsItsTimers) {
    dialog.SetTimer(1, 10);
    driver.pressEscape();
    EXPECT_FALSE(dialog.IsWindow());
    session.advance(100);
    EXPECT_TRUE(ticks.empty());
    // With no timer left, even a limit of 0 is enough to be idle.
    EXPECT_TRUE(session.runUntilIdle(0));
}

TEST_F(ClockTest, RunUntilGivesUpAfterItsVirtualLimit) {
    dialog.SetTimer(1, 100);
    EXPECT_FALSE(session.runUntil([] { return false; }, 1000));
    EXPECT_EQ(ticks.size(), 10u);
}

TEST_F(ClockTest, LocalTimeFollowsTheClock) {
    session.setLocalTime({2023, 12, 31, 23, 59, 58});
    // 58 s plus 2.5 s carries through every field into the new year, leaving 500 ms.
    session.advance(2500);
    const LocalTime time = GetLocalTime();
    EXPECT_EQ(time.year, 2024);
    EXPECT_EQ(time.month, 1);
    EXPECT_EQ(time.day, 1);
    EXPECT_EQ(time.hour, 0);
    EXPECT_EQ(time.minute, 0);
    EXPECT_EQ(time.second, 0);
    EXPECT_EQ(time.millisecond, 500);
}

}  // namespace
}  // namespace qhn::ui
