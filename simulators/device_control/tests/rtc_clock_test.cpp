// The device's RTC on its own, over instants the test picks: the running time of day, the alarm
// passing, and how the device state shows both.

#include "rtc_clock.h"

#include <gtest/gtest.h>

#include <vector>

#include "device_fields.h"
#include "device_rtc.h"

namespace qhn::device_sim {
namespace {

using Clock = RtcClock::Clock;
using std::chrono::milliseconds;

// Each instant in these tests is this one plus an offset, so nothing here sleeps or depends on the
// real clock.
const Clock::time_point kSetAt = Clock::time_point() + std::chrono::hours(1000);
constexpr int32_t kDayMs = RtcClock::kSecondsPerDay * 1000;

TEST(RtcClock, CountsWholeSecondsFromTheTimeSetAcrossMidnight) {
    struct Case {
        int32_t set;
        int64_t afterMs;
        int32_t shows;
    };
    // Only whole seconds count, so 999 ms change nothing. From 23:59:58, 2500 ms make two seconds,
    // which reach 24:00:00 and show as 0. A time set as 24:00:00 wraps in the same way.
    const Case cases[] = {
        {secondOfDay(7, 30, 0), 0, secondOfDay(7, 30, 0)},
        {secondOfDay(7, 30, 0), 999, secondOfDay(7, 30, 0)},
        {secondOfDay(7, 30, 0), 1000, secondOfDay(7, 30, 1)},
        {secondOfDay(23, 59, 58), 2500, secondOfDay(0, 0, 0)},
        {secondOfDay(12, 0, 0), 2LL * kDayMs + 5000, secondOfDay(12, 0, 5)},
        {secondOfDay(24, 0, 0), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + " + " + std::to_string(c.afterMs) + " ms");
        RtcClock clock;
        clock.set(c.set, kSetAt);
        EXPECT_EQ(clock.secondOfDay(kSetAt + milliseconds(c.afterMs)), c.shows);
    }
    RtcClock clock;
    clock.set(0, kSetAt);
    // Ticks are counted from the moment of setting: 1500 ms after it, the next full second is at
    // 2000 ms.
    EXPECT_EQ(clock.nextTick(kSetAt + milliseconds(1500)), kSetAt + milliseconds(2000));
}

TEST(RtcClock, AlarmIsPassedOnceEachTimeTheClockReachesIt) {
    struct Case {
        const char* what;
        int32_t set;
        int32_t alarm;
        std::vector<std::pair<int64_t, bool>> checks;  // ms after the set, alarm passed then
    };
    // passAlarm answers for the stretch since the previous check, leaving out its start. In the
    // first case the alarm is reached at 1000 ms, is used up by 1500 ms, and comes round again at
    // one day plus 1000 ms. Leaving out the start is also why an alarm equal to the time set waits
    // a full day.
    const Case cases[] = {
        {"one second ahead",
         secondOfDay(7, 29, 59),
         secondOfDay(7, 30, 0),
         {{500, false}, {1000, true}, {1500, false}, {kDayMs, false}, {kDayMs + 1000, true}}},
        {"passed between two checks", secondOfDay(7, 0, 0), secondOfDay(7, 0, 5), {{10000, true}}},
        {"at the time set: not before a day has gone",
         secondOfDay(7, 0, 0),
         secondOfDay(7, 0, 0),
         {{0, false}, {1000, false}, {kDayMs - 1, false}, {kDayMs, true}}},
        {"across midnight", secondOfDay(23, 59, 59), 0, {{999, false}, {1000, true}}},
        {"earlier in the day", secondOfDay(12, 0, 0), secondOfDay(11, 59, 59), {{60000, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RtcClock clock;
        clock.set(c.set, kSetAt);
        // The checks share one clock and must run in ascending time, as each answer depends on the
        // one before.
        for (const auto& [afterMs, passed] : c.checks) {
            EXPECT_EQ(clock.passAlarm(c.alarm, kSetAt + milliseconds(afterMs)), passed) << afterMs;
        }
    }
}

// Drives DeviceRtc directly on a DeviceState of its own, without the library, so each sync()
// happens at the instant a test names.
class DeviceRtcTest : public ::testing::Test {
  protected:
    // Writes the state only. For RTCTimer the clock does not run from the new time until restart()
    // is called.
    void setTime(const char* key, int32_t hour, int32_t minute, int32_t second) {
        state.setInteger(indexedKey(key, 0), hour);
        state.setInteger(indexedKey(key, 1), minute);
        state.setInteger(indexedKey(key, 2), second);
    }
    std::vector<int32_t> rtcTime() const {
        return {*state.integer("RTCTimer.0"), *state.integer("RTCTimer.1"),
                *state.integer("RTCTimer.2")};
    }
    int32_t fired() const { return *state.integer("RTCAlarmFired"); }

    DeviceState state;
    DeviceRtc rtc;
};

TEST_F(DeviceRtcTest, ClockRunsFromTheTimeSetAndATimeWrittenInHoldsStill) {
    setTime("RTCTimer", 23, 59, 58);
    // restart() takes the time in the state as its base, and sync() writes the running time back:
    // three seconds after 23:59:58 is 0:00:01.
    rtc.restart(state, kSetAt);
    rtc.sync(state, kSetAt + milliseconds(3000));
    EXPECT_EQ(rtcTime(), (std::vector<int32_t>{0, 0, 1}));

    // As a reset or the control API would: the time stays as written until the next set.
    setTime("RTCTimer", 6, 0, 0);
    // sync() must leave the foreign time alone and not overwrite it with the old clock's. The
    // second call, six seconds later, shows that it does not start running either.
    rtc.sync(state, kSetAt + milliseconds(3500));
    rtc.sync(state, kSetAt + milliseconds(9500));
    EXPECT_EQ(rtcTime(), (std::vector<int32_t>{6, 0, 0}));
    // Takes up 6:00:00 as the new base, so two seconds later the state shows 6:00:02.
    rtc.restart(state, kSetAt + milliseconds(10000));
    rtc.sync(state, kSetAt + milliseconds(12000));
    EXPECT_EQ(rtcTime(), (std::vector<int32_t>{6, 0, 2}));
}

TEST_F(DeviceRtcTest, AlarmFiresOnlyWhileSwitchedOnAndANewAlarmRearmsIt) {
    setTime("AlarmTimer", 7, 30, 0);
    setTime("RTCTimer", 7, 29, 58);
    rtc.restart(state, kSetAt);

    // The clock reaches 7:30:00 exactly here while RTCStatus is 0. The moment counts as passed, so
    // switching on below does not make up for it.
    rtc.sync(state, kSetAt + milliseconds(2000));
    EXPECT_EQ(fired(), 0) << "the alarm is off";
    state.setInteger("RTCStatus", 1);
    rtc.sync(state, kSetAt + milliseconds(2500));
    EXPECT_EQ(fired(), 0) << "switched on after its time had passed";

    setTime("RTCTimer", 7, 29, 59);
    // The new base is 7:29:59 at 3000 ms, which puts the alarm at 4000 ms; one millisecond earlier
    // it must still be silent.
    rtc.restart(state, kSetAt + milliseconds(3000));
    rtc.sync(state, kSetAt + milliseconds(3999));
    EXPECT_EQ(fired(), 0);
    rtc.sync(state, kSetAt + milliseconds(4000));
    EXPECT_EQ(fired(), 1);

    // Works on the state alone and clears the fired flag.
    DeviceRtc::rearmAlarm(state);
    EXPECT_EQ(fired(), 0);
}

}  // namespace
}  // namespace qhn::device_sim
