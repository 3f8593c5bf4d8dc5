// The Event page over the simulated device: time-stamped lines for the system alarms and the
// sleep key that the device reports from its own thread, the 100-line cap, and the suspend,
// through a fake suspender (nothing here can put the computer to sleep).

#include "device_utility/pages/event/event_page.h"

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

    EXPECT_EQ(suspender.calls, 1) << "the presses of one turn collapse into one";
    const std::vector<std::string> shown = lines();
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(shown[97], std::string(kMorningStamp) + "Sleep Key");
    EXPECT_EQ(shown[98], std::string(kMorningStamp) + "The system is suspended.");
    EXPECT_EQ(shown[99], std::string(kMorningStamp) + "Lower temperature");
    EXPECT_EQ(dialog.Page(PageIndex::kEvent).Item<ui::ListBox>(kEventList).GetTopIndex(), 99);
    EXPECT_EQ(static_cast<CDialogConfigTab9&>(dialog.Page(PageIndex::kEvent)).DroppedEvents(),
              kAlarms + 2u - DeviceEvents::kCapacity);
}

TEST_F(EventTest, PressesWhileTheFailureBoxIsOpenCollapseIntoOne) {
    suspender.answer = [] { return false; };
    session.answerMessageBox(ui::kIdOk, [&] {
        for (int i = 0; i < 36; ++i) {
            QHN5876Sim_FireKey();
            deliver();
        }
    });
    QHN5876Sim_FireKey();
    deliver();
    EXPECT_EQ(suspender.calls, 2);
    EXPECT_EQ(session.messageTexts(),
              (std::vector<std::string>{"Suspend Failed!!!", "Suspend Failed!!!"}));
}

}  // namespace
}  // namespace qhn::device_utility::test
