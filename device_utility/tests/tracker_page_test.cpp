// The Tracker page over the simulated device: the staged first refresh that fills the inputs,
// "Get" and "Set" with their pacing and outcome, the value tables both ways, the SMS content in
// both codings, the phone slots, and inputs that do not fit their setters.

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "battery/battery_template.h"
#include "event/event_template.h"
#include "text/utf_conversion.h"
#include "tracker/tracker_template.h"
#include "ui_testing/code_page_of_run.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

// The read steps in order, as the device logs them with the factory settings.
const std::vector<std::string> kReadCalls = {"Get3GAPN(&,65)",
                                             "Get3GDNS(0,&,17)",
                                             "Get3GDNS(1,&,17)",
                                             "Get3GServerIP(&,17)",
                                             "Get3GServerPort(&)",
                                             "GetMachineName(&,16)",
                                             "GetPhoneNumber(0,&,1)",
                                             "GetTrackerStatus(&)",
                                             "GetTrackerMode(&)",
                                             "GetTrackerDelayTime(&)",
                                             "GetTrackerResponseTime(&)",
                                             "GetTrackerThreshtap(&)",
                                             "GetTrackerAngle(&)",
                                             "GetSMSStatus(&)",
                                             "GetSMSCodingType(&)",
                                             "GetSMSContent_ASCII(&,128)",
                                             "GetIMEI(&,32)"};

// Status edits that Get empties and fills, in step order.
const int kStatusEdits[] = {kApnStatus,         kDns1Status,
                            kDns2Status,        kServerIpStatus,
                            kServerPortStatus,  kMachineNameStatus,
                            kPhoneNumberStatus, kTrackerStatus,
                            kTrackerModeStatus, kActivationTimeStatus,
                            kSendPeriodStatus,  kAccelerationStatus,
                            kTiltAngleStatus,   kSmsStatus,
                            kSmsCodingStatus,   kSmsContentStatus,
                            kImeiStatus};

class TrackerPageTest : public UtilityTest {
  protected:
    // Shows the Tracker page once Config 1 has read everything, so that only this page calls.
    void openTracker() {
        open();
        finishConfig1Refresh();
        ASSERT_TRUE(selectTab(PageIndex::kTracker));
    }
    void finishFirstRefresh() {
        ASSERT_TRUE(session.runUntil([&] { return tracker().FirstShowFlag() == 1; }));
    }
    void openAndFill() {
        openTracker();
        finishFirstRefresh();
    }
    TablePage& tracker() { return TablePageAt(dialog, PageIndex::kTracker); }
    int progress() const { return page.control(kProgressBar).pos; }

    // Device calls of one click that pauses 100 ms between its calls (the virtual clock moves
    // only in those pauses).
    std::vector<std::string> clickPaced(int button) {
        const std::int64_t start = session.now();
        const auto calls = clickAndLog(button);
        // There is a pause between calls but none after the last, so n calls take 100 * (n - 1)
        // ms: the 17 reads of Get take 1600 ms. This holds only for a click that logs at least one
        // call, and one call per step.
        EXPECT_EQ(session.now() - start, static_cast<std::int64_t>(100 * (calls.size() - 1)));
        return calls;
    }
    std::vector<std::string> clickAndLog(int button) {
        // Earlier calls are dropped, so the returned log belongs to this click alone.
        QHN5876Sim_ClearLog();
        EXPECT_TRUE(page.click(button));
        return DeviceCalls();
    }
    // The call of a setter in the log of a Set, or "" when it was not called.
    static std::string callOf(const std::vector<std::string>& calls, const std::string& name) {
        for (const std::string& call : calls) {
            // The parenthesis belongs to the prefix, so a setter whose name merely begins with the
            // given one does not match. The first match is returned.
            if (call.rfind(name + "(", 0) == 0) return call;
        }
        return "";
    }

    ui::headless::DialogDriver page{session, dialog.Page(PageIndex::kTracker)};
};

TEST_F(TrackerPageTest, FirstShowingReadsEveryItem100msApartWithProgressThenEnds) {
    openTracker();
    QHN5876Sim_ClearLog();
    std::vector<int> progressAfterStep;
    std::vector<std::int64_t> times;
    while (tracker().FirstShowFlag() == 0) {
        const std::size_t before = DeviceCalls().size();
        session.advance(1);
        if (DeviceCalls().size() != before) {
            progressAfterStep.push_back(progress());
            times.push_back(session.now());
        }
        ASSERT_LT(session.now(), 5000);
    }
    EXPECT_EQ(DeviceCalls(), kReadCalls);
    EXPECT_EQ(progressAfterStep, (std::vector<int>{0, 6, 12, 18, 25, 31, 37, 43, 50, 56, 62, 68, 75,
                                                   81, 87, 93, 100}));
    for (std::size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 100);
    // The 18th tick ends the refresh 100 ms after the IMEI; nothing runs afterwards.
    EXPECT_EQ(session.now() - times.back(), 100);
    EXPECT_EQ(tracker().StageCounter(), 18);
    QHN5876Sim_ClearLog();
    session.advance(2000);
    EXPECT_TRUE(DeviceCalls().empty());
    EXPECT_EQ(statusLine(), "") << "the refresh writes no status line";

    // Shown again after the end, the page starts nothing.
    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    ASSERT_TRUE(selectTab(PageIndex::kTracker));
    session.advance(1000);
    EXPECT_EQ(CountCalls(DeviceCalls(), "Get3GAPN"), 0);
}

TEST_F(TrackerPageTest, ShowingThePageAgainBeforeTheEndRestartsTheRefresh) {
    openTracker();
    session.advance(310);  // steps 0 to 3
    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    ASSERT_TRUE(selectTab(PageIndex::kTracker));
    QHN5876Sim_ClearLog();
    finishFirstRefresh();
    EXPECT_EQ(DeviceCalls(), kReadCalls);
}

TEST_F(TrackerPageTest, FirstRefreshFillsInputsAndCombosFromTheDevice) {
    // The simulator returns 1 when it accepts a value. Asserting that stops the test when its
    // set-up did not take effect.
    ASSERT_EQ(QHN5876Sim_SetText("3GAPN", "fleet.example"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("3GDNS.0", "10.0.0.1"), 1);
    // Texts as a device might hold them.
    ASSERT_EQ(QHN5876Sim_SetText("3GDNS.1", "1.2.3.9999999999"), 1);
    // Leading space, a number above 255, a negative one and a letter: each field tries another way
    // in which parsing can go wrong.
    ASSERT_EQ(QHN5876Sim_SetText("3GServerIP", " 300.-1.x.4"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("PhoneNumber.0", "+886912345678"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("SMSContent_ASCII", "Vehicle moved"), 1);
    ASSERT_EQ(QHN5876Sim_SetState("TrackerStatus", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetState("TrackerResponseTime", 43200), 1);
    ASSERT_EQ(QHN5876Sim_SetState("TrackerAngle", 222), 1);
    ASSERT_EQ(QHN5876Sim_SetState("TrackerThreshtap", 100), 1);  // outside the table
    ASSERT_EQ(QHN5876Sim_SetState("TrackerDelayTime", 420), 1);
    openAndFill();

    EXPECT_EQ(page.text(kApnInput), "fleet.example");
    EXPECT_EQ(page.control(kDns1Input).address, (ui::IpAddressControl::Fields{10, 0, 0, 1}));
    // Each number keeps its low 8 bits; a field that does not parse stays 0, and so do those
    // after it.
    EXPECT_EQ(page.control(kDns2Input).address, (ui::IpAddressControl::Fields{1, 2, 3, 255}));
    // 300 is 256 + 44, so 44 is left; -1 has all its low bits set, which gives 255; x does not
    // parse, so it and the 4 after it stay 0. In DNS2 above, 9999999999 is 0x2540BE3FF and ends in
    // 255, as does the largest 32-bit integer, so clamping would show the same.
    EXPECT_EQ(page.control(kServerIpInput).address, (ui::IpAddressControl::Fields{44, 255, 0, 0}));
    EXPECT_EQ(page.text(kServerPortInput), "5000");
    EXPECT_EQ(page.text(kMachineNameInput), "QHN5876");
    EXPECT_EQ(page.text(kPhoneNumberInput), "+886912345678");
    EXPECT_EQ(page.text(kSmsContentInput), "Vehicle moved");

    // Selections are positions in the item list, not device values: 420 seconds is the fifth
    // activation time and gives 4, 43200 is the sixth send period and gives 5, and 222 is the
    // fourth tilt angle and gives 3.
    const std::pair<int, int> selections[] = {
        {kTrackerCombo, 1},        {kTrackerModeCombo, 0},
        {kActivationTimeCombo, 4}, {kSendPeriodCombo, 5},
        {kTiltAngleCombo, 3},      {kSmsCombo, 0},
        {kSmsCodingCombo, 0},      {kPhoneSlotCombo, 0},
        {kAccelerationCombo, 1},  // 100 is no item: the set-up selection stays
    };
    for (const auto& [combo, selection] : selections) {
        EXPECT_EQ(page.control(combo).selection, selection) << combo;
    }
    // The status edit still shows what the device holds, although the combo has no item for it.
    EXPECT_EQ(page.text(kAccelerationStatus), "100");
}

TEST_F(TrackerPageTest, GetAfterTheFirstRefreshRefreshesOnlyTheStatusEdits) {
    openAndFill();
    // These inputs are made to differ from both the old and the new device values, so a Get that
    // wrote into them would be noticed.
    ASSERT_TRUE(page.type(kApnInput, "typed.apn"));
    ASSERT_TRUE(page.setAddress(kDns1Input, {1, 2, 3, 4}));
    ASSERT_TRUE(page.select(kSendPeriodCombo, 2));
    ASSERT_EQ(QHN5876Sim_SetText("3GAPN", "changed.apn"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("3GDNS.0", "10.0.0.1"), 1);
    ASSERT_EQ(QHN5876Sim_SetState("TrackerResponseTime", 60), 1);
    ASSERT_EQ(QHN5876Sim_SetState("TrackerDelayTime", 90), 1);

    // The second press has to give the same calls, texts and progress as the first, so nothing
    // that Get leaves behind may change the next one.
    for (int press = 0; press < 2; ++press) {
        EXPECT_EQ(clickPaced(kGetAllButton), kReadCalls);
        EXPECT_EQ(page.text(kApnStatus), "changed.apn");
        EXPECT_EQ(page.text(kDns1Status), "10.0.0.1");
        // 60 seconds is in the table and reads "1 min". The 90 below has no entry and falls back
        // to the number with its unit.
        EXPECT_EQ(page.text(kSendPeriodStatus), "1 min");
        EXPECT_EQ(page.text(kActivationTimeStatus), "90 Second");
        EXPECT_EQ(page.text(kApnInput), "typed.apn");
        EXPECT_EQ(page.control(kDns1Input).address, (ui::IpAddressControl::Fields{1, 2, 3, 4}));
        // Still the "60 min" item picked above, although the device now reports 60 seconds.
        EXPECT_EQ(page.control(kSendPeriodCombo).selection, 2);
        EXPECT_EQ(progress(), 100);
        EXPECT_EQ(statusLine(), "Get all data finished.");
        EXPECT_EQ(session.messageTexts().back(), "Get all data finished.");
    }
}

// Values read from the device and the texts their status edits show.
TEST_F(TrackerPageTest, StatusEditsShowValuesThroughTheirTables) {
    struct Case {
        const char* key;
        std::int32_t value;
        int edit;
        const char* text;
    };
    const Case cases[] = {
        {"TrackerStatus", 0, kTrackerStatus, "Disable"},
        {"TrackerStatus", 1, kTrackerStatus, "Enable"},
        {"TrackerStatus", 2, kTrackerStatus, "Undefined"},
        {"TrackerMode", 1, kTrackerModeStatus, "Continuous + Event"},
        {"TrackerMode", -1, kTrackerModeStatus, "Undefined"},
        {"TrackerDelayTime", 60, kActivationTimeStatus, "1 min"},
        {"TrackerDelayTime", 600, kActivationTimeStatus, "10 min"},
        {"TrackerDelayTime", 90, kActivationTimeStatus, "90 Second"},
        {"TrackerResponseTime", 43200, kSendPeriodStatus, "720 min"},
        {"TrackerResponseTime", 10800, kSendPeriodStatus, "180 min"},
        {"TrackerResponseTime", 90, kSendPeriodStatus, "90 Second"},
        {"TrackerThreshtap", 255, kAccelerationStatus, "16 g"},
        {"TrackerThreshtap", 256, kAccelerationStatus, "256"},
        {"TrackerThreshtap", 100, kAccelerationStatus, "100"},
        {"TrackerAngle", 165, kTiltAngleStatus, "40\u00B0"},
        {"TrackerAngle", 0, kTiltAngleStatus, "0"},
        {"SMSStatus", 1, kSmsStatus, "Enable"},
        {"SMSCodingType", 0, kSmsCodingStatus, "ASCII Code"},
        {"SMSCodingType", 1, kSmsCodingStatus, "Unicode"},
        {"SMSCodingType", 2, kSmsCodingStatus, "Undefined"},
        {"3GServerPort", 65535, kServerPortStatus, "65535"},
    };
    openAndFill();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.value));
        ASSERT_EQ(QHN5876Sim_SetState(c.key, c.value), 1);
        ASSERT_TRUE(page.click(kGetAllButton));
        EXPECT_EQ(page.wideText(c.edit), text::utf16Keeping(c.text));  // "40°" is wide
    }
}

// What Set sends for each item of each value combo.
TEST_F(TrackerPageTest, SetSendsTheValueOfEachComboItem) {
    struct Case {
        int combo;
        std::vector<const char*> items;
        const char* setter;
        std::vector<std::int32_t> values;
    };
    const Case cases[] = {
        {kTrackerCombo, {"Disable", "Enable"}, "SetTrackerControl", {0, 1}},
        {kTrackerModeCombo, {"Event", "Continuous + Event"}, "SetTrackerMode", {0, 1}},
        {kActivationTimeCombo,
         {"1 min", "2 min", "3 min", "5 min", "7 min", "10 min"},
         "SetTrackerDelayTime",
         {60, 120, 180, 300, 420, 600}},
        {kSendPeriodCombo,
         {"1 min", "10 min", "60 min", "180 min", "360 min", "720 min"},
         "SetTrackerResponseTime",
         {60, 600, 3600, 10800, 21600, 43200}},
        {kAccelerationCombo,
         {"4 g", "8 g", "12 g", "16 g"},
         "SetTrackerThreshtap",
         {64, 128, 192, 255}},
        {kTiltAngleCombo,
         {"30\u00B0", "40\u00B0", "50\u00B0", "60\u00B0"},
         "SetTrackerAngle",
         {128, 165, 196, 222}},
        {kSmsCombo, {"Disable", "Enable"}, "SetSMSControl", {0, 1}},
        {kSmsCodingCombo, {"ASCII", "Unicode"}, "SetSMSCodingType", {0, 1}},
    };
    openAndFill();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setter);
        std::vector<std::u16string> items;
        for (const char* item : c.items) items.push_back(text::utf16Keeping(item));
        ASSERT_EQ(page.control(c.combo).wideItems, items);  // "30°" is wide
        for (std::size_t index = 0; index < c.values.size(); ++index) {
            ASSERT_TRUE(page.select(c.combo, static_cast<int>(index)));
            const auto calls = clickAndLog(kSetAllButton);
            EXPECT_EQ(callOf(calls, c.setter),
                      std::string(c.setter) + "(" + std::to_string(c.values[index]) + ")");
        }
    }
}

// Before the first refresh has filled anything, every input holds its set-up value: Set sends
// none of them, names them all as not set, and keeps its pace and progress.
TEST_F(TrackerPageTest, SetBeforeTheFirstRefreshSendsNothingItNeverRead) {
    // Stops short of the fill on purpose: the page is shown, but its first read has not happened.
    openTracker();
    const std::int64_t start = session.now();
    // The clock moves on by 1500 ms during this click, well past the first refresh tick, yet the
    // log stays empty. So the pending refresh makes no read while Set is pausing.
    EXPECT_EQ(clickAndLog(kSetAllButton), std::vector<std::string>{});
    // Sixteen steps have fifteen pauses between them. clickPaced cannot check this, since it
    // derives the time from the number of logged calls and there are none.
    EXPECT_EQ(session.now() - start, 1500) << "sixteen steps, 100 ms apart";
    EXPECT_EQ(progress(), 100);
    const std::string outcome =
        "Set failed!!! Not set: WWAN APN, WWAN DNS1, WWAN DNS2, Server IP, Server Port, Machine "
        "Name, Phone Number, Tracker, Tracker Mode, Activation Time, Send Period, Acceleration "
        "Force, Tilt Angle, SMS, SMS Coding Type, SMS Content";
    EXPECT_EQ(statusLine(), outcome);
    EXPECT_EQ(session.messageTexts().back(), outcome);
}

// Items the first refresh could not fill are skipped until the user gives them a value; every
// other item is sent as read.
TEST_F(TrackerPageTest, SetSkipsItemsNeitherReadNorGivenByTheUser) {
    // Armed before the page is filled, so that the single failure hits the read of the first
    // refresh.
    QHN5876Sim_FailNext("GetMachineName", 1);
    QHN5876Sim_FailNext("Get3GAPN", 1);
    ASSERT_EQ(QHN5876Sim_SetState("TrackerDelayTime", 90), 1);  // not among the combo's items
    openAndFill();
    auto calls = clickAndLog(kSetAllButton);
    // Sixteen setters less the three skipped items: two were not read, and the third was read as
    // 90, for which the combo has no item.
    EXPECT_EQ(calls.size(), 13u);
    for (const char* setter : {"Set3GAPN", "SetMachineName", "SetTrackerDelayTime"}) {
        EXPECT_EQ(callOf(calls, setter), "") << setter;
    }
    EXPECT_EQ(statusLine(), "Set failed!!! Not set: WWAN APN, Machine Name, Activation Time");

    ASSERT_TRUE(page.type(kMachineNameInput, "BUS-17"));
    calls = clickAndLog(kSetAllButton);
    // Typing counts as giving a value, so the name is now sent, with its length of 6, and drops
    // out of the list of items not set.
    EXPECT_EQ(callOf(calls, "SetMachineName"), R"(SetMachineName("BUS-17",6))");
    EXPECT_EQ(statusLine(), "Set failed!!! Not set: WWAN APN, Activation Time");
}

TEST_F(TrackerPageTest, SetNamesTheItemsThatWereNotSet) {
    openAndFill();
    // Armed only after the fill, so the inputs are all valid and it is the device that refuses.
    QHN5876Sim_FailNext("SetServerPort", 1);
    QHN5876Sim_FailNext("SetSMSCodingType", 1);
    const auto calls = clickAndLog(kSetAllButton);
    // A refused setter still shows up in the log, unlike a skipped item, for which no call is
    // made. Hence all sixteen.
    EXPECT_EQ(calls.size(), 16u) << "a failed item does not stop the others";
    const std::string outcome = "Set failed!!! Not set: Server Port, SMS Coding Type";
    EXPECT_EQ(statusLine(), outcome);
    EXPECT_EQ(session.messageTexts().back(), outcome);
    EXPECT_EQ(progress(), 100);

    // Each failure was armed for one call only, so the same inputs go through on the second click.
    ASSERT_TRUE(page.click(kSetAllButton));
    EXPECT_EQ(statusLine(), "Set all data finished.");
}

TEST_F(TrackerPageTest, SetReadsNothingBack) {
    openAndFill();
    ASSERT_TRUE(page.select(kTrackerCombo, 1));
    const auto calls = clickAndLog(kSetAllButton);
    for (const std::string& call : calls) EXPECT_EQ(call.rfind("Get", 0), std::string::npos);
    // The edit still shows the value from the fill although the device now holds 1. A Get is
    // needed to bring it up to date.
    EXPECT_EQ(page.text(kTrackerStatus), "Disable");
    int32_t stored = 0;
    ASSERT_EQ(QHN5876Sim_GetState("TrackerStatus", &stored), 1);
    EXPECT_EQ(stored, 1);
}

// Inputs and what Set makes of them: sent as the setter takes them, or refused as a failed item
// when they do not fit (nothing is sent cut or overflowed).
TEST_F(TrackerPageTest, InputsThatDoNotFitTheirSetterAreNotSent) {
    struct Case {
        int input;
        std::string typed;
        const char* setter;
        std::string sent;  // "" when nothing may be sent
        const char* failedItem;
    };
    const std::string apn63(63, 'a');
    const Case cases[] = {
        {kServerPortInput, "8080x", "SetServerPort", "SetServerPort(8080)", nullptr},
        {kServerPortInput, "", "SetServerPort", "SetServerPort(0)", nullptr},
        {kServerPortInput, "  +443", "SetServerPort", "SetServerPort(443)", nullptr},
        {kServerPortInput, "65535", "SetServerPort", "SetServerPort(65535)", nullptr},
        {kServerPortInput, "65536", "SetServerPort", "", "Server Port"},
        {kServerPortInput, "-1", "SetServerPort", "", "Server Port"},
        {kServerPortInput, "99999999999", "SetServerPort", "", "Server Port"},
        {kApnInput, apn63, "Set3GAPN", "Set3GAPN(\"" + apn63 + "\",63)", nullptr},
        {kApnInput, apn63 + "b", "Set3GAPN", "", "WWAN APN"},
        {kMachineNameInput, "BUS-17 NORTH DEPOT", "SetMachineName",
         R"(SetMachineName("BUS-17 NORTH DE",15))", nullptr},
        {kPhoneNumberInput, "+8869123456789012345", "SetPhoneNumber",
         R"(SetPhoneNumber(0,"+886912345678901234",1))", nullptr},
        {kSmsContentInput, std::string(130, 'm'), "SetSMSContent_ASCII",
         "SetSMSContent_ASCII(\"" + std::string(127, 'm') + "\",127)", nullptr},
    };
    // A cut never splits a character: the one that does not fit whole is left out. These are
    // UTF-8's characters of more bytes; in a one-byte code page every byte is one.
    const Case utf8Cuts[] = {
        {kMachineNameInput, "BUS-17 NORTH \xC3\xA9\xC3\xA9", "SetMachineName",
         R"(SetMachineName("BUS-17 NORTH \xC3\xA9",15))", nullptr},
        {kMachineNameInput, "BUS-17 NORTH D\xC3\xA9", "SetMachineName",
         R"(SetMachineName("BUS-17 NORTH D",14))", nullptr},
        {kSmsContentInput, std::string(126, 'm') + "\xE2\x82\xAC", "SetSMSContent_ASCII",
         "SetSMSContent_ASCII(\"" + std::string(126, 'm') + "\",126)", nullptr},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    if (ui::testing::codePageOfRun() == ui::testing::kUtf8CodePage) {
        all.insert(all.end(), std::begin(utf8Cuts), std::end(utf8Cuts));
    }
    openAndFill();
    for (const Case& c : all) {
        SCOPED_TRACE(c.typed);
        const std::string before = page.text(c.input);
        ASSERT_TRUE(page.type(c.input, c.typed));
        const auto calls = clickAndLog(kSetAllButton);
        ASSERT_TRUE(page.type(c.input, before));
        EXPECT_EQ(callOf(calls, c.setter), c.sent);
        EXPECT_EQ(statusLine(), c.failedItem ? std::string("Set failed!!! Not set: ") + c.failedItem
                                             : "Set all data finished.");
    }
}

TEST_F(TrackerPageTest, AnApnLongerThanTheSetterTakesIsNeverWrittenBackCut) {
    // 64 characters and a NUL just fit the 65-byte buffer of the read, but are one more than Set
    // accepts. The page can therefore show the whole text and still must not send it.
    const std::string apn64(64, 'p');
    ASSERT_EQ(QHN5876Sim_SetText("3GAPN", apn64.c_str()), 1);
    openAndFill();
    EXPECT_EQ(page.text(kApnStatus), apn64);
    EXPECT_EQ(page.text(kApnInput), apn64);
    const auto calls = clickAndLog(kSetAllButton);
    EXPECT_EQ(CountCalls(calls, "Set3GAPN"), 0);
    EXPECT_EQ(statusLine(), "Set failed!!! Not set: WWAN APN");
    char stored[80] = {};
    ASSERT_EQ(QHN5876Sim_GetText("3GAPN", stored, sizeof stored), 1);
    // The device keeps its full text, which a shortened write would have replaced.
    EXPECT_EQ(stored, apn64);
}

TEST_F(TrackerPageTest, Utf16SmsContentIsSentInCodeUnitsAndNeverSplitsAPair) {
    struct Case {
        std::string typed;  // UTF-8, as the user types it
        std::string sent;   // the logged call, "" when nothing may be sent
    };
    const std::string car = "\xF0\x9F\x9A\x97";  // U+1F697, two code units
    const Case cases[] = {
        {"\xE8\xBB\x8A\xE8\xBC\x9B " + car,
         R"(SetSMSContent_Unicode("\u8ECA\u8F1B \uD83D\uDE97",5))"},
        {std::string(64, 'x'), "SetSMSContent_Unicode(\"" + std::string(63, 'x') + "\",63)"},
        {std::string(61, 'x') + car,
         "SetSMSContent_Unicode(\"" + std::string(61, 'x') + R"(\uD83D\uDE97",63))"},
        {std::string(62, 'x') + car, ""},
    };
    openAndFill();
    ASSERT_TRUE(page.select(kSmsCodingCombo, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(page.type(kSmsContentInput, text::utf16Keeping(c.typed)));
        const auto calls = clickAndLog(kSetAllButton);
        EXPECT_EQ(CountCalls(calls, "SetSMSContent_ASCII"), 0);
        EXPECT_EQ(callOf(calls, "SetSMSContent_Unicode"), c.sent);
        EXPECT_EQ(statusLine(),
                  c.sent.empty() ? "Set failed!!! Not set: SMS Content" : "Set all data finished.");
    }
}

TEST_F(TrackerPageTest, SmsContentReadFollowsTheCodingTypeReadJustBefore) {
    ASSERT_EQ(QHN5876Sim_SetText("SMSContent_ASCII", "eight bit"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("SMSContent_Unicode", "\xE8\xBB\x8A\xE8\xBC\x9B"), 1);
    struct Case {
        std::int32_t coding;
        bool codingReadFails;
        std::vector<std::string> contentCalls;
        const char* shown;
    };
    const Case cases[] = {
        {1, false, {"GetSMSContent_Unicode(&,64)"}, "\xE8\xBB\x8A\xE8\xBC\x9B"},
        {0, false, {"GetSMSContent_ASCII(&,128)"}, "eight bit"},
        {2, false, {}, "?"},
        {1, true, {}, "?"},
    };
    openAndFill();
    ASSERT_EQ(page.control(kSmsCodingCombo).selection, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coding);
        ASSERT_EQ(QHN5876Sim_SetState("SMSCodingType", c.coding), 1);
        QHN5876Sim_FailNext("GetSMSCodingType", c.codingReadFails ? 1 : 0);
        std::vector<std::string> contentCalls;
        for (const std::string& call : clickAndLog(kGetAllButton)) {
            if (call.rfind("GetSMSContent", 0) == 0) contentCalls.push_back(call);
        }
        EXPECT_EQ(contentCalls, c.contentCalls);
        EXPECT_EQ(page.wideText(kSmsContentStatus), text::utf16Keeping(c.shown));
        EXPECT_EQ(page.control(kSmsCodingCombo).selection, 0) << "Get moves no combo";
    }
}

TEST_F(TrackerPageTest, TheFirstRefreshFillsTheContentInTheCodingRead) {
    ASSERT_EQ(QHN5876Sim_SetState("SMSCodingType", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetText("SMSContent_Unicode", "\xC3\xA9t\xC3\xA9"), 1);
    openAndFill();
    EXPECT_EQ(page.control(kSmsCodingCombo).selection, 1);
    EXPECT_EQ(page.wideText(kSmsContentInput), u"\u00E9t\u00E9");
    const auto calls = clickAndLog(kSetAllButton);
    EXPECT_EQ(callOf(calls, "SetSMSContent_Unicode"), R"(SetSMSContent_Unicode("\xE9t\xE9",3))");
}

TEST_F(TrackerPageTest, ChangingThePhoneSlotReadsThatSlotIntoStatusAndInput) {
    ASSERT_EQ(QHN5876Sim_SetText("PhoneNumber.0", "0911111111"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("PhoneNumber.2", "0933333333"), 1);
    openAndFill();
    ASSERT_EQ(page.text(kPhoneNumberInput), "0911111111");

    QHN5876Sim_ClearLog();
    // Selecting a slot reads at once, without Get, and fills the input too, so that input and
    // selected slot belong together when Set is clicked.
    ASSERT_TRUE(page.select(kPhoneSlotCombo, 2));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{"GetPhoneNumber(2,&,1)"});
    EXPECT_EQ(page.text(kPhoneNumberStatus), "0933333333");
    EXPECT_EQ(page.text(kPhoneNumberInput), "0933333333");

    ASSERT_TRUE(page.type(kPhoneNumberInput, "+886900000003"));
    const auto calls = clickAndLog(kSetAllButton);
    // The first argument is the slot index, which now follows the selection instead of being 0.
    EXPECT_EQ(callOf(calls, "SetPhoneNumber"), R"(SetPhoneNumber(2,"+886900000003",1))");
    char slot[32] = {};
    ASSERT_EQ(QHN5876Sim_GetText("PhoneNumber.0", slot, sizeof slot), 1);
    EXPECT_STREQ(slot, "0911111111") << "the other slots are untouched";

    // A slot that cannot be read leaves no other slot's number to be written into it.
    QHN5876Sim_FailNext("GetPhoneNumber", 1);
    // The input has to be emptied here. If slot 2's number stayed in it, the next Set would have
    // that number to send for slot 5.
    ASSERT_TRUE(page.select(kPhoneSlotCombo, 5));
    EXPECT_EQ(page.text(kPhoneNumberStatus), "?");
    EXPECT_EQ(page.text(kPhoneNumberInput), "");
}

TEST_F(TrackerPageTest, FailedReadsShowQuestionMarksAndFillNothing) {
    // nullptr stands for all calls. Connect is released again afterwards, and in that order, so
    // that the connection succeeds and it is the reads that fail.
    QHN5876Sim_FailAlways(nullptr, 1);
    QHN5876Sim_FailAlways("Connect", 0);
    openAndFill();
    for (int edit : kStatusEdits) EXPECT_EQ(page.text(edit), "?") << edit;
    // The inputs keep what the page was set up with: a default APN, zero addresses, port 0, an
    // empty name and the second acceleration item.
    EXPECT_EQ(page.text(kApnInput), "internet");
    EXPECT_EQ(page.control(kDns1Input).address, (ui::IpAddressControl::Fields{0, 0, 0, 0}));
    EXPECT_EQ(page.text(kServerPortInput), "0");
    EXPECT_EQ(page.text(kMachineNameInput), "");
    EXPECT_EQ(page.control(kAccelerationCombo).selection, 1);
    // The slot items end at "10" while the device counts its slots from 0, so this item stands for
    // PhoneNumber.9.
    EXPECT_EQ(page.control(kPhoneSlotCombo).items.back(), "10");
}

TEST_F(TrackerPageTest, AComboWithoutSelectionSendsNoIndexButItsTableDefault) {
    openAndFill();
    for (int combo : {kTrackerCombo, kActivationTimeCombo, kSendPeriodCombo, kAccelerationCombo,
                      kTiltAngleCombo, kSmsCodingCombo}) {
        // An index of -1 clears the selection, a state that page.select with an item index would
        // not produce.
        page.dialog().Item<ui::ComboBox>(combo).SetCurSel(-1);
    }
    const auto calls = clickAndLog(kSetAllButton);
    EXPECT_EQ(CountCalls(calls, "SetTrackerControl"), 0);
    // These four combos translate their selection through a value table, which has a default for
    // no selection. The defaults are mostly the first item's value, but the send period falls back
    // to 1, which none of its items sends.
    EXPECT_EQ(callOf(calls, "SetTrackerDelayTime"), "SetTrackerDelayTime(60)");
    EXPECT_EQ(callOf(calls, "SetTrackerResponseTime"), "SetTrackerResponseTime(1)");
    EXPECT_EQ(callOf(calls, "SetTrackerThreshtap"), "SetTrackerThreshtap(64)");
    EXPECT_EQ(callOf(calls, "SetTrackerAngle"), "SetTrackerAngle(128)");
    EXPECT_EQ(CountCalls(calls, "SetSMSCodingType"), 0);
    // The content goes out in the coding that was selected. With no coding there is no setter to
    // choose, so the content is reported as not set as well.
    EXPECT_EQ(CountCalls(calls, "SetSMSContent_ASCII") + CountCalls(calls, "SetSMSContent_Unicode"),
              0);
    EXPECT_EQ(statusLine(), "Set failed!!! Not set: Tracker, SMS Coding Type, SMS Content");
}

// Firmware that copies texts like fixed-width fields leaves no NUL when a text fills the buffer:
// each text is read within the length passed (out of bounds reads show under AddressSanitizer).
TEST_F(TrackerPageTest, TextsThatFillTheirBufferWithoutANulAreReadWithinIt) {
    ASSERT_EQ(QHN5876Sim_SetState("FixedWidthTexts", 1), 1);
    const std::string digits = "0123456789";
    // Fourteen times ten digits make 140 characters, more than the largest buffer below, 128, so
    // each text fills its buffer completely.
    const std::string longText = digits + digits + digits + digits + digits + digits + digits +
                                 digits + digits + digits + digits + digits + digits + digits;
    struct Case {
        const char* key;
        int edit;
        std::size_t length;  // of the buffer the page passes
    };
    // The lengths are those passed in the logged reads. The phone number differs: its call passes
    // a count of 1, which means one record of 20 bytes.
    const Case cases[] = {
        {"3GAPN", kApnStatus, 65},
        {"3GDNS.0", kDns1Status, 17},
        {"3GDNS.1", kDns2Status, 17},
        {"3GServerIP", kServerIpStatus, 17},
        {"MachineName", kMachineNameStatus, 16},
        {"PhoneNumber.0", kPhoneNumberStatus, 20},  // a whole 20-byte record
        {"SMSContent_ASCII", kSmsContentStatus, 128},
        {"IMEI", kImeiStatus, 32},
    };
    for (const Case& c : cases) ASSERT_EQ(QHN5876Sim_SetText(c.key, longText.c_str()), 1);
    openAndFill();
    // The exact length checks both sides: a shorter text would have lost its last character, a
    // longer one would have been read past the buffer.
    for (const Case& c : cases) EXPECT_EQ(page.text(c.edit), longText.substr(0, c.length)) << c.key;
    EXPECT_EQ(page.text(kApnInput), longText.substr(0, 65));

    ASSERT_EQ(QHN5876Sim_SetState("SMSCodingType", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetText("SMSContent_Unicode", longText.substr(0, 70).c_str()), 1);
    ASSERT_TRUE(page.click(kGetAllButton));
    // The Unicode buffer holds 64 code units, so 64 of the 70 stored characters are shown.
    EXPECT_EQ(page.text(kSmsContentStatus), longText.substr(0, 64));

    // The last phone slot's record, as whole as the first one's.
    ASSERT_EQ(QHN5876Sim_SetText("PhoneNumber.9", "567890123456789ABCDEF"), 1);
    ASSERT_TRUE(page.select(kPhoneSlotCombo, 9));
    // 21 characters were stored and the record holds 20, so the final F is missing.
    EXPECT_EQ(page.text(kPhoneNumberStatus), "567890123456789ABCDE");
}

// Alarms that the device reports from its own thread while Set and Get hold the UI thread in their
// calls, pauses and message boxes: the callbacks only post, nothing waits for the UI thread, and
// every event shows once the handlers are done.
TEST_F(TrackerPageTest, EventsFromTheLibraryThreadDuringSetAndGetAreAllKept) {
    constexpr int kMostAlarms = 60;  // below the event list's cap
    openAndFill();
    // Each call takes real time, so that alarms arrive while the UI thread is inside one.
    QHN5876Sim_SetLatency(nullptr, 2);
    std::atomic<bool> stop{false};
    std::atomic<int> fired{0};
    std::thread device([&] {
        while (!stop && fired < kMostAlarms) {
            QHN5876Sim_FireSystemAlarm(0x01);
            ++fired;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const auto alarmWhileTheBoxIsOpen = [&] {
        QHN5876Sim_FireBattery(2);
        QHN5876Sim_WaitCallbacksDelivered();
        session.pump();  // the box's own message loop
    };
    session.answerMessageBox(ui::kIdOk, alarmWhileTheBoxIsOpen);
    session.answerMessageBox(ui::kIdOk, alarmWhileTheBoxIsOpen);
    EXPECT_EQ(clickAndLog(kSetAllButton).size(), 16u);
    EXPECT_EQ(clickAndLog(kGetAllButton).size(), 17u);
    stop = true;
    device.join();
    QHN5876Sim_SetLatency(nullptr, 0);
    QHN5876Sim_WaitCallbacksDelivered();
    session.pump();

    EXPECT_EQ(statusLine(), "Get all data finished.");
    ui::headless::DialogDriver events(session, dialog.Page(PageIndex::kEvent));
    EXPECT_EQ(events.control(kEventList).items.size(), static_cast<std::size_t>(fired.load()));
    ui::headless::DialogDriver battery(session, dialog.Page(PageIndex::kBattery));
    EXPECT_TRUE(battery.control(kBatteryAlarmEdit).visible);
    EXPECT_EQ(battery.text(kBatteryAlarmEdit), "Over Temperature");
}

}  // namespace
}  // namespace qhn::device_utility::test
