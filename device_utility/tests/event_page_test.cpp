// The Event page over the simulated device: time-stamped lines for the system alarms and the
// sleep key that the device reports from its own thread, the 100-line cap, and the suspend,
// through a fake suspender (nothing here can put the computer to sleep).

#include "device_utility/pages/event/event_page.h"

#include <algorithm>
#include <functional>

#include "event/device_events.h"
#include "event/event_template.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

const ui::LocalTime kMorning{2024, 5, 1, 8, 5, 9};
constexpr const char* kMorningStamp = "2024/5/1 8:5:9 ";

// Records suspends and answers them as a test says.
class FakeSuspender : public power::Suspender {
  public:
    bool Suspend() override {
        ++calls;
        return answer();
    }
    std::function<bool()> answer = [] { return true; };
    int calls = 0;
};

class EventTest : public UtilityTest {
  protected:
    EventTest() {
        CDialogConfigTab9::UseSuspender(&suspender);
        session.setLocalTime(kMorning);
        open();
    }
    ~EventTest() override { CDialogConfigTab9::UseSuspender(nullptr); }

    // Lets the library's thread deliver what was fired and the UI thread take what the callbacks
    // posted.
    void deliver() {
        QHN5876Sim_WaitCallbacksDelivered();
        session.pump();
    }
    std::vector<std::string> lines() const { return events.control(kEventList).items; }
    CDialogConfigTab9& page() {
        return static_cast<CDialogConfigTab9&>(dialog.Page(PageIndex::kEvent));
    }

    FakeSuspender suspender;
    ui::headless::DialogDriver events{session, dialog.Page(PageIndex::kEvent)};
};

TEST_F(EventTest, AlarmBitsAddOneStampedLineEachInBitOrder) {
    struct Case {
        std::uint8_t bits;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0x05, {"Over voltage", "Over temperature"}},
        {0x0F, {"Over voltage", "Lower voltage", "Over temperature", "Lower temperature"}},
        {0x2A, {"Lower voltage", "Lower temperature"}},
        {0x00, {}},
        {0xF0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.bits));
        std::vector<std::string> expected = lines();
        for (const std::string& text : c.texts) expected.push_back(kMorningStamp + text);
        QHN5876Sim_FireSystemAlarm(c.bits);
        deliver();
        EXPECT_EQ(lines(), expected);
    }
}

TEST_F(EventTest, TheListKeepsTheNewest100LinesAndShowsTheNewestAtTheEnd) {
    for (int i = 0; i < 105; ++i) {
        QHN5876Sim_FireSystemAlarm(i % 2 == 0 ? 0x01 : 0x08);
        deliver();
        // One second apart, so that each line can be told from the others.
        session.advance(1000);
    }
    const auto list = lines();
    ASSERT_EQ(list.size(), 100u);
    EXPECT_EQ(list.front(), "2024/5/1 8:5:14 Lower temperature") << "the five oldest went";
    EXPECT_EQ(list.back(), "2024/5/1 8:6:53 Over voltage");
    EXPECT_EQ(events.control(kEventList).topIndex, 99) << "scrolled to the newest line";
}

TEST_F(EventTest, SleepKeyPostsTheSuspendSoTheLibraryThreadNeverWaitsForIt) {
    QHN5876Sim_FireKey();
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(suspender.calls, 0) << "the callback has returned before anything ran";
    session.pump();
    EXPECT_EQ(suspender.calls, 1);
}

TEST_F(EventTest, GrantedSuspendAddsTheKeyThenTheResumeAtItsOwnTime) {
    suspender.answer = [&] {
        // The computer sleeps for an hour and a half.
        session.setLocalTime({2024, 5, 1, 9, 35, 9});
        return true;
    };
    QHN5876Sim_FireKey();
    deliver();
    EXPECT_EQ(lines(), (std::vector<std::string>{"2024/5/1 8:5:9 Sleep Key",
                                                 "2024/5/1 9:35:9 The system is suspended."}));
    EXPECT_TRUE(session.messageTexts().empty());
}

TEST_F(EventTest, RefusedOrMissingSuspendLeavesTheKeyLineAndTheBox) {
    // A refusing suspender, then none at all (the default outside the program).
    const std::function<void()> setups[] = {
        [&] { suspender.answer = [] { return false; }; },
        [&] { CDialogConfigTab9::UseSuspender(nullptr); },
    };
    for (const auto& setup : setups) {
        setup();
        session.clearShown();
        const std::size_t before = lines().size();
        QHN5876Sim_FireKey();
        deliver();
        EXPECT_EQ(lines().size(), before + 1);
        EXPECT_EQ(lines().back(), std::string(kMorningStamp) + "Sleep Key");
        ASSERT_EQ(session.shown().size(), 1u);
        EXPECT_EQ(session.shown()[0].text, "Suspend Failed!!!");
        EXPECT_EQ(session.shown()[0].caption, ui::AppTitle());
    }
    EXPECT_EQ(suspender.calls, 1);
}

// While the failure box waits for the user, an alarm is listed at once; a second key press
// waits until the first is done, then suspends on its own.
TEST_F(EventTest, EventsWhileTheFailureBoxIsOpenRunInOrderWithoutNesting) {
    suspender.answer = [] { return false; };
    session.answerMessageBox(ui::kIdOk, [&] {
        QHN5876Sim_FireSystemAlarm(0x02);
        QHN5876Sim_FireKey();
        QHN5876Sim_WaitCallbacksDelivered();
        session.pump();
        EXPECT_EQ(suspender.calls, 1) << "the second press waits for the box";
        EXPECT_EQ(lines().back(), std::string(kMorningStamp) + "Lower voltage");
    });
    QHN5876Sim_FireKey();
    deliver();
    EXPECT_EQ(suspender.calls, 2);
    EXPECT_EQ(session.messageTexts(),
              (std::vector<std::string>{"Suspend Failed!!!", "Suspend Failed!!!"}));
    std::vector<std::string> texts;
    for (const std::string& line : lines()) texts.push_back(line.substr(line.find(' ', 9) + 1));
    EXPECT_EQ(texts, (std::vector<std::string>{"Sleep Key", "Lower voltage", "Sleep Key"}));
}

TEST_F(EventTest, AFloodOfCallbacksIsTakenInOneTurnKeepingTheLastLines) {
    constexpr int kAlarms = 5000;
    for (int i = 0; i < kAlarms; ++i) QHN5876Sim_FireSystemAlarm(i % 2 == 0 ? 0x01 : 0x02);
    for (int i = 0; i < 36; ++i) QHN5876Sim_FireKey();
    QHN5876Sim_FireSystemAlarm(0x08);
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(session.pump(), 1) << "one call for the UI thread, not one per callback";

    EXPECT_EQ(suspender.calls, 36) << "every press suspends";
    const std::vector<std::string> shown = lines();
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(shown[97], std::string(kMorningStamp) + "Sleep Key");
    EXPECT_EQ(shown[98], std::string(kMorningStamp) + "The system is suspended.");
    EXPECT_EQ(shown[99], std::string(kMorningStamp) + "Lower temperature");
    EXPECT_EQ(dialog.Page(PageIndex::kEvent).Item<ui::ListBox>(kEventList).GetTopIndex(), 99);
    EXPECT_EQ(page().DroppedEvents(), kAlarms + 2u - DeviceEvents::kCapacity);
}

TEST_F(EventTest, PressesWhileTheFailureBoxIsOpenEachWaitForTheirOwnTurn) {
    suspender.answer = [] { return false; };
    session.answerMessageBox(ui::kIdOk, [&] {
        for (int i = 0; i < 36; ++i) {
            QHN5876Sim_FireKey();
            deliver();
        }
        EXPECT_EQ(suspender.calls, 1) << "no suspend and no box inside the open box";
    });
    QHN5876Sim_FireKey();
    deliver();
    EXPECT_EQ(suspender.calls, 37);
    EXPECT_EQ(session.messageTexts(), std::vector<std::string>(37, "Suspend Failed!!!"));
    EXPECT_EQ(lines().size(), 37u);
}

// The library's thread adds a burst of events before the UI thread's turn: the press among
// them, wherever it is, keeps its line, shown when its suspend is called, and its suspend; the
// oldest alarms make room.
TEST_F(EventTest, APressInABurstOf200EventsKeepsItsLineAndItsSuspend) {
    constexpr int kBurst = 200;
    std::vector<std::string> shownAtSuspend;
    suspender.answer = [&] {
        shownAtSuspend = lines();
        return true;
    };
    for (const int press : {0, 50, 100, kBurst - 1}) {
        SCOPED_TRACE(press);
        const int callsBefore = suspender.calls;
        const std::uint64_t droppedBefore = page().DroppedEvents();
        shownAtSuspend.clear();
        for (int i = 0; i < kBurst; ++i) {
            if (i == press) {
                QHN5876Sim_FireKey();
            } else {
                QHN5876Sim_FireSystemAlarm(0x01);
            }
        }
        deliver();
        EXPECT_EQ(suspender.calls, callsBefore + 1);
        ASSERT_FALSE(shownAtSuspend.empty());
        EXPECT_EQ(shownAtSuspend.back(), std::string(kMorningStamp) + "Sleep Key");
        EXPECT_EQ(page().DroppedEvents() - droppedBefore, kBurst - DeviceEvents::kCapacity);
        EXPECT_EQ(lines().back(),
                  std::string(kMorningStamp) +
                      (press == kBurst - 1 ? "The system is suspended." : "Over voltage"));
    }
}

TEST_F(EventTest, TwoPressesInOneTurnEachGiveTheirLineAndTheirSuspend) {
    std::vector<std::string> lastLineAtSuspend;
    suspender.answer = [&] {
        lastLineAtSuspend.push_back(lines().back());
        return true;
    };
    QHN5876Sim_FireKey();
    QHN5876Sim_FireKey();
    deliver();
    EXPECT_EQ(suspender.calls, 2);
    const std::string sleepKey = std::string(kMorningStamp) + "Sleep Key";
    const std::string resumed = std::string(kMorningStamp) + "The system is suspended.";
    EXPECT_EQ(lastLineAtSuspend, (std::vector<std::string>{sleepKey, sleepKey}));
    EXPECT_EQ(lines(), (std::vector<std::string>{sleepKey, resumed, sleepKey, resumed}));
}

// The UI thread is blocked (a Tracker read: 1.6 s on the virtual clock) while the events come;
// their lines bear the time they came, the resume line the time it was written.
TEST_F(EventTest, EventsAreStampedWhenTheyComeNotWhenTheUiThreadTakesThem) {
    QHN5876Sim_FireSystemAlarm(0x01);
    QHN5876Sim_FireKey();
    QHN5876Sim_WaitCallbacksDelivered();
    ui::Pause(1600);
    session.pump();
    EXPECT_EQ(lines(),
              (std::vector<std::string>{"2024/5/1 8:5:9 Over voltage", "2024/5/1 8:5:9 Sleep Key",
                                        "2024/5/1 8:5:10 The system is suspended."}));
}

// A storm of presses, each in a second of its own, while the UI thread is busy: the batch stays
// at its capacity yet loses no press; the presses beyond it take the time of the newest one
// kept, and an alarm finding no alarm to make room is dropped itself.
TEST(DeviceEventsTest, PressesBeyondTheCapacityAreKeptAndCounted) {
    constexpr int kPresses = 150;
    const auto secondOf = [](int i) { return ui::LocalTime{2024, 5, 1, 8, i / 60, i % 60}; };
    DeviceEvents events;
    for (int i = 0; i < kPresses; ++i) events.AddSleepKey(secondOf(i));
    events.AddAlarms(0x01, secondOf(kPresses));
    EXPECT_EQ(events.Dropped(), 1u);

    constexpr int kLastKept = static_cast<int>(DeviceEvents::kCapacity) - 1;
    for (int i = 0; i < kPresses; ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(events.Empty());
        const DeviceEvents::Event press = events.PopFront();
        EXPECT_EQ(press.kind, DeviceEvents::Event::Kind::kSleepKey);
        EXPECT_EQ(press.arrived.minute * 60 + press.arrived.second, std::min(i, kLastKept));
    }
    EXPECT_TRUE(events.Empty());
}

}  // namespace
}  // namespace qhn::device_utility::test
