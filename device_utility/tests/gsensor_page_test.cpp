// The G-Sensor page over the simulated device: its first showing, the register read and write,
// the register list and the acceleration readout on the virtual clock.

#include "gsensor/gsensor_template.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

using Timeline = std::vector<std::pair<std::int64_t, std::string>>;
using Rows = std::vector<std::vector<std::string>>;

// This is the log line of the six-byte read that fetches all three axes in one call, starting at
// register 50 (DATAX0). It is compared verbatim with what the simulated device logged.
constexpr const char* kReadout = "GetGsensorData(50,&,6)";

// Tests act through the page driver and check two sides: the texts the controls show and the calls
// the simulated device logged. Time moves through the session's virtual clock, so call times can
// be compared exactly.
class GsensorPageTest : public UtilityTest {
  protected:
    // Opens the window and shows the G-Sensor page for the first time; its staged refresh has
    // ended when this returns.
    void showPage() {
        open();
        // A failed ASSERT in a helper returns from the helper alone, so the calling test would
        // still go on.
        ASSERT_TRUE(selectTab(PageIndex::kGsensor));
        // The three stages are the write to register 45, its read back and the register list,
        // which the first test times at 10, 110 and 210 ms.
        ASSERT_TRUE(session.runUntil([&] { return gsensorPage().StageCounter() == 3; }));
    }
    TablePage& gsensorPage() { return TablePageAt(dialog, PageIndex::kGsensor); }
    // The accelerometer's calls made while the clock runs for ms, with the time of each since
    // the start of the run.
    Timeline runFor(unsigned ms) {
        Timeline timeline;
        const std::int64_t start = session.now();
        for (unsigned step = 0; step < ms; ++step) {
            // The log is emptied before each step of 1 ms, so whatever it holds afterwards was
            // called in that millisecond and can be given its time. Calls logged before the run
            // are dropped as well.
            QHN5876Sim_ClearLog();
            session.advance(1);
            for (const std::string& call : DeviceCalls()) {
                // Calls that do not name the accelerometer are left out, so other device traffic
                // during the run cannot disturb an exact comparison.
                if (call.find("Gsensor") != std::string::npos) {
                    timeline.emplace_back(session.now() - start, call);
                }
            }
        }
        return timeline;
    }
    const Rows& listRows() { return page.control(kRegisterList).rows; }
    // Sets the six data registers as raw bytes, with the accelerometer in standby so that no
    // sample replaces them.
    static void setDataRegisters(const std::array<int, 6>& bytes) {
        ASSERT_EQ(QHN5876Sim_SetState("GsensorData.45", 0), 1);
        // Byte i goes to register 50 + i, so the third byte, DATAY0, lands in register 52.
        for (int i = 0; i < 6; ++i) {
            ASSERT_EQ(QHN5876Sim_SetState(("GsensorData." + std::to_string(50 + i)).c_str(),
                                          bytes[static_cast<std::size_t>(i)]),
                      1);
        }
    }

    // The initializer uses session and dialog, which the base class has already constructed by
    // then.
    ui::headless::DialogDriver page{session, dialog.Page(PageIndex::kGsensor)};
};

TEST_F(GsensorPageTest, FirstShowingStartsMeasuringReadsBackAndListsTheRegisters) {
    open();
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kGsensor));
    EXPECT_EQ(page.control(kRegisterSelector).text, "45 : POWER_CTL");
    EXPECT_EQ(page.text(kWriteValueEdit), "0A");
    // 650 ms takes in the readouts at 400 and 600 ms and stops short of the one due at 800.
    const Timeline timeline = runFor(650);
    // Period 0 is the shortest interval, 10 ms; the steps follow 100 ms apart. The readout
    // starts 400 ms after the showing and repeats every 200 ms.
    EXPECT_EQ(timeline, (Timeline{{10, "SetGsensorData(45,[0A],1)"},
                                  {110, "GetGsensorData(45,&,1)"},
                                  {210, "GetGsensorData(0,&,1)"},
                                  {210, "GetGsensorData(29,&,29)"},
                                  {400, kReadout},
                                  {600, kReadout}}));

    // A byte shows as two hex digits and a space, hence the trailing blank here and in the list's
    // value column.
    EXPECT_EQ(page.text(kReadValueEdit), "0A ");
    EXPECT_EQ(statusLine(), "Get all Gsensor Data Success.");
    const Rows& rows = listRows();
    // Register 0 has a row, registers 1 to 28 share one, and 29 to 57 have 29 rows, which makes
    // 31. From register 29 on the row is the register less 27: 45 is in row 18, 50 in row 23 and
    // 57 in row 30.
    ASSERT_EQ(rows.size(), 31u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"0", "DEVID", "R", "E5 ", "Device ID"}));
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"1~28", "Reserved", "", "", "Reserved; do not access"}));
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{"29", "THRESH_TAP", "R/W", "00 ", "Tap threshold"}));
    EXPECT_EQ(rows[17], (std::vector<std::string>{"44", "BW_RATE", "R/W", "0A ",
                                                  "Data rate and power mode control"}));
    EXPECT_EQ(rows[18], (std::vector<std::string>{"45", "POWER_CTL", "R/W", "0A ",
                                                  "Power-saving features control"}));
    EXPECT_EQ(rows[23][1], "DATAX0");
    EXPECT_EQ(rows[30], (std::vector<std::string>{"57", "FIFO_STATUS", "R", "00 ", "FIFO status"}));
    const auto& columns = page.control(kRegisterList).columns;
    // This must stop the test on a mismatch, because the loop below indexes the five expected
    // entries by the number of actual columns.
    ASSERT_EQ(columns.size(), 5u);
    const std::pair<const char*, int> expectedColumns[] = {
        {"Num", 40}, {"Name", 110}, {"Type", 40}, {"Value", 40}, {"Description", 300}};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].heading, expectedColumns[i].first);
        EXPECT_EQ(columns[i].width, expectedColumns[i].second);
    }
}

TEST_F(GsensorPageTest, ReadoutRunsOnlyWhileVisibleAndRestartsAt400msOnEachShowing) {
    showPage();
    runFor(1000);
    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    EXPECT_EQ(runFor(2000), Timeline{}) << "hidden: no reads";
    // The 200 ms timer is the sole one left on the page, so the staged refresh has ended its own.
    EXPECT_EQ(timersOf(PageIndex::kGsensor), (std::vector<std::pair<int, unsigned>>{{2, 200}}))
        << "the timer keeps ticking while the page is hidden";

    ASSERT_TRUE(selectTab(PageIndex::kGsensor));
    // A timer that merely went on ticking every 200 ms would give a readout within the first 200
    // ms. The gap up to 400 ms shows that the showing starts the wait afresh.
    EXPECT_EQ(runFor(800), (Timeline{{400, kReadout}, {600, kReadout}, {800, kReadout}}))
        << "no new staged refresh, and the first readout 400 ms after the showing";
}

TEST_F(GsensorPageTest, AccelerationBytesShowAsSignedCounts) {
    struct Case {
        std::array<int, 6> bytes;  // DATAX0, DATAX1, DATAY0, DATAY1, DATAZ0, DATAZ1
        const char* x;
        const char* y;
        const char* z;
    };
    // Each axis is a 16-bit two's complement number with its low byte first: 00 FF is 0xFF00, or
    // -256; FF 7F is 0x7FFF, or 32767; 01 80 is 0x8001, or -32767.
    const Case cases[] = {
        {{0x00, 0xFF, 0xFF, 0x7F, 0x01, 0x80}, "-256", "32767", "-32767"},
        {{0x00, 0x80, 0xFF, 0xFF, 0x00, 0x01}, "-32768", "-1", "256"},
        {{0x00, 0x00, 0x05, 0x00, 0xFB, 0xFF}, "0", "5", "-5"},
    };
    showPage();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        setDataRegisters(c.bytes);
        // One readout falls into each 200 ms. The staged refresh ends about 210 ms after the
        // showing, so the first advance passes the readout at 400 ms.
        session.advance(200);
        EXPECT_EQ(page.text(kAccelerationXEdit), c.x);
        EXPECT_EQ(page.text(kAccelerationYEdit), c.y);
        EXPECT_EQ(page.text(kAccelerationZEdit), c.z);
    }
}

// The last good values are ones a zeroed buffer could not show, so that a page showing what a
// failed read left in its buffer would be seen.
TEST_F(GsensorPageTest, AFailedReadoutKeepsTheLastValues) {
    showPage();
    setDataRegisters({0x00, 0xFF, 0xFF, 0x7F, 0x01, 0x80});
    session.advance(200);
    ASSERT_EQ(page.text(kAccelerationXEdit), "-256");

    QHN5876Sim_FailAlways("GetGsensorData", 1);
    // Two readouts fall due in this time, and both fail.
    session.advance(400);
    EXPECT_EQ(page.text(kAccelerationXEdit), "-256");
    EXPECT_EQ(page.text(kAccelerationYEdit), "32767");
    EXPECT_EQ(page.text(kAccelerationZEdit), "-32767");
    // This text is still the one from the staged list read: a failed readout does not report
    // itself on the status line.
    EXPECT_EQ(statusLine(), "Get all Gsensor Data Success.");
}

TEST_F(GsensorPageTest, TheMeasuringDeviceFeedsTheReadout) {
    // The accelerations are set as signed counts, not as register bytes. The device turns them
    // into data registers once the page's first stage has written 0A to register 45; -40, for
    // example, is read as the bytes D8 FF.
    ASSERT_EQ(QHN5876Sim_SetState("Acceleration.0", -40), 1);
    ASSERT_EQ(QHN5876Sim_SetState("Acceleration.1", 17), 1);
    ASSERT_EQ(QHN5876Sim_SetState("Acceleration.2", 256), 1);
    showPage();
    session.advance(400);
    EXPECT_EQ(page.text(kAccelerationXEdit), "-40");
    EXPECT_EQ(page.text(kAccelerationYEdit), "17");
    EXPECT_EQ(page.text(kAccelerationZEdit), "256");
}

TEST_F(GsensorPageTest, SelectorItemsAddressRegisters) {
    struct Case {
        int item;
        const char* itemText;
        const char* read;
        const char* write;
    };
    // Item 0 is register 0, and from item 1 on the register is the item plus 28, so item 22 is
    // register 50. The reserved registers have no item, which leaves 30 items against the list's
    // 31 rows. The writes carry 0A because the entry field keeps its initial text.
    const Case cases[] = {
        {0, "00 : DEVID", "GetGsensorData(0,&,1)", "SetGsensorData(0,[0A],1)"},
        {1, "29 : THRESH_TAP", "GetGsensorData(29,&,1)", "SetGsensorData(29,[0A],1)"},
        {22, "50 : DATA_X0", "GetGsensorData(50,&,1)", "SetGsensorData(50,[0A],1)"},
        {29, "57 : FIFO_STATUS", "GetGsensorData(57,&,1)", "SetGsensorData(57,[0A],1)"},
    };
    showPage();
    // The readout is stopped because its calls would otherwise mix with the clicks' calls in the
    // log, which is compared whole.
    ASSERT_TRUE(gsensorPage().KillTimer(kPeriodicRefreshTimer));
    EXPECT_EQ(page.control(kRegisterSelector).items.size(), 30u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemText);
        ASSERT_TRUE(page.select(kRegisterSelector, c.item));
        EXPECT_EQ(page.control(kRegisterSelector).text, c.itemText);
        QHN5876Sim_ClearLog();
        ASSERT_TRUE(page.click(kReadRegisterButton));
        ASSERT_TRUE(page.click(kWriteRegisterButton));
        // Any register may be written; the device decides what it takes.
        EXPECT_EQ(DeviceCalls(), (std::vector<std::string>{c.read, c.write}));
    }
}

TEST_F(GsensorPageTest, TypedSelectorTextAddressesNoRegister) {
    showPage();
    ASSERT_TRUE(gsensorPage().KillTimer(kPeriodicRefreshTimer));
    ASSERT_TRUE(page.type(kRegisterSelector, "27"));
    // The register comes from the selected item and not from the text, so a typed number leaves
    // the buttons without a register.
    ASSERT_EQ(page.control(kRegisterSelector).selection, -1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kReadRegisterButton));
    EXPECT_EQ(page.text(kReadValueEdit), "?");
    ASSERT_TRUE(page.click(kWriteRegisterButton));
    // The page reports the failure by itself; the empty log below shows that the device was not
    // asked.
    EXPECT_EQ(statusLine(), "Set Gsensor Data Failed!!!");
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{});
}

TEST_F(GsensorPageTest, WriteSendsTheLowByteOfTheHexEntry) {
    struct Case {
        const char* entry;
        const char* call;
    };
    // A character that is no hex digit counts as zero but keeps its place, so 1x gives 10. Of 1FF,
    // which is 0x1FF, the low byte FF is sent, and an empty entry sends 00.
    const Case cases[] = {
        {"0xFF", "SetGsensorData(29,[FF],1)"},
        {"FF", "SetGsensorData(29,[FF],1)"},
        {"ff", "SetGsensorData(29,[FF],1)"},
        {"0XfF", "SetGsensorData(29,[FF],1)"},
        {"1FF", "SetGsensorData(29,[FF],1)"},
        {"", "SetGsensorData(29,[00],1)"},
        {"1x", "SetGsensorData(29,[10],1)"},
        {"zz", "SetGsensorData(29,[00],1)"},
        // Only the first 7 characters are read: "1234567" gives 0x1234567.
        {"12345678", "SetGsensorData(29,[67],1)"},
    };
    showPage();
    ASSERT_TRUE(gsensorPage().KillTimer(kPeriodicRefreshTimer));
    ASSERT_TRUE(page.select(kRegisterSelector, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        ASSERT_TRUE(page.type(kWriteValueEdit, c.entry));
        QHN5876Sim_ClearLog();
        ASSERT_TRUE(page.click(kWriteRegisterButton));
        EXPECT_EQ(DeviceCalls(), std::vector<std::string>{c.call});
        EXPECT_EQ(statusLine(), "Set Gsensor Data Success.");
    }
    // The entry field still holds the last case's text, so this write differs from the one before
    // just in the device's refusal.
    QHN5876Sim_FailNext("SetGsensorData", 1);
    ASSERT_TRUE(page.click(kWriteRegisterButton));
    EXPECT_EQ(statusLine(), "Set Gsensor Data Failed!!!");
    // The 0A is left from the staged read of register 45; none of the writes to register 29 has
    // touched the field.
    EXPECT_EQ(page.text(kReadValueEdit), "0A ") << "a write reads nothing back";
}

TEST_F(GsensorPageTest, ReadShowsTheValueOrAQuestionMark) {
    showPage();
    ASSERT_TRUE(gsensorPage().KillTimer(kPeriodicRefreshTimer));
    ASSERT_TRUE(page.select(kRegisterSelector, 0));
    ASSERT_TRUE(page.click(kReadRegisterButton));
    EXPECT_EQ(page.text(kReadValueEdit), "E5 ");
    // A marker replaces the text of the staged refresh, so that a status written by the read would
    // be noticed.
    WriteStatusLine("before");
    QHN5876Sim_FailNext("GetGsensorData", 1);
    ASSERT_TRUE(page.click(kReadRegisterButton));
    EXPECT_EQ(page.text(kReadValueEdit), "?");
    EXPECT_EQ(statusLine(), "before") << "a read writes no status";
}

TEST_F(GsensorPageTest, AFailedListReadKeepsExactlyTheRowsReadSoFar) {
    struct Case {
        int passing;  // list reads that succeed before one fails
        std::vector<std::string> numbers;
    };
    // The list is read in two calls, register 0 and then registers 29 to 57. If the first fails
    // there are no rows; if the second fails, row 0 and the reserved row, which needs no read, are
    // already there.
    const Case cases[] = {{0, {}}, {1, {"0", "1~28"}}};
    showPage();
    // A readout uses the same device function as the list, so a running timer could use up the
    // failure set below.
    ASSERT_TRUE(gsensorPage().KillTimer(kPeriodicRefreshTimer));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passing);
        ASSERT_EQ(listRows().size(), 31u);
        WriteStatusLine("");
        QHN5876Sim_FailAfter("GetGsensorData", c.passing, 1);
        QHN5876Sim_ClearLog();
        ASSERT_TRUE(page.click(kRegisterRefreshButton));
        EXPECT_EQ(static_cast<int>(DeviceCalls().size()), c.passing + 1) << "no read after it";
        std::vector<std::string> numbers;
        for (const auto& row : listRows()) numbers.push_back(row[0]);
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(statusLine(), "Get all Gsensor Data Failed!!!");
        // The failure is used up by now, so this refresh fills the list again and the next case
        // starts from 31 rows.
        ASSERT_TRUE(page.click(kRegisterRefreshButton));
        EXPECT_EQ(statusLine(), "Get all Gsensor Data Success.");
    }
}

}  // namespace
}  // namespace qhn::device_utility::test
