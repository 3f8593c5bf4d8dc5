// The RFID page over the simulated device: its first showing, the reader switch, writing a card
// number into a slot and the list of all 10 slots.

#include "rfid/rfid_template.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

using Row = std::vector<std::string>;

// Drives the RFID page on top of the common fixture. The driver member is built with the fixture,
// before open() runs, so a test can set up the simulated device first and open the window
// afterwards.
class RfidPageTest : public UtilityTest {
  protected:
    // An ASSERT leaves only the function it stands in, so if the tab cannot be selected the
    // calling test still goes on to its next line.
    void showPage() {
        open();
        ASSERT_TRUE(selectTab(PageIndex::kRfid));
    }
    // Returns a reference into the control, so a test that compares the list before and after an
    // action has to copy it.
    const std::vector<Row>& listRows() const { return page.control(kCardList).rows; }
    // Filters the log by the text "RFID", so calls that other pages make in the meantime do not
    // disturb the comparison.
    static std::vector<std::string> rfidCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : DeviceCalls()) {
            if (call.find("RFID") != std::string::npos) calls.push_back(call);
        }
        return calls;
    }

    ui::headless::DialogDriver page{session, dialog.Page(PageIndex::kRfid)};
};

TEST_F(RfidPageTest, FirstShowingReadsStateAndListOnce) {
    // Key index 0 is the row labelled "01"; indexes in device calls start at 0, labels at 1.
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.0", "0012345678"), 1);
    ASSERT_EQ(QHN5876Sim_SetState("RFIDStatus", 1), 1);
    open();
    // Drops the calls made while the window opened, so the log holds just what selecting the tab
    // causes.
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kRfid));
    EXPECT_EQ(rfidCalls(), (std::vector<std::string>{"GetRFIDStatus(&)", "GetRFIDKey(0,&,10)"}));
    EXPECT_EQ(page.text(kRfidStateEdit), "Enable");
    // An ASSERT, because the lines below index up to row 9.
    ASSERT_EQ(listRows().size(), 10u);
    EXPECT_EQ(listRows()[0], (Row{"01", "0012345678"}));
    EXPECT_EQ(listRows()[1], (Row{"02", ""})) << "an empty slot still has its number";
    EXPECT_EQ(listRows()[9], (Row{"10", ""}));
    EXPECT_EQ(statusLine(), "Get all RFID key Success.");
    const auto& columns = page.control(kCardList).columns;
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[1].heading, "Card Number");
    EXPECT_EQ(columns[1].width, 100);

    // Leaves the page and comes back, with the log cleared in between, so a repeated read would
    // show up.
    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kRfid));
    EXPECT_EQ(rfidCalls(), std::vector<std::string>{}) << "later showings read nothing";
}

// Twelve characters and their NUL fill a 13-byte record exactly. Slots 0 and 1 are neighbours,
// which shows a wrong record width, and slot 9 is the last record.
TEST_F(RfidPageTest, TwelveCharacterCardNumbersStayInTheirOwnRow) {
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.0", "ABCDEFGHIJKL"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.1", "MNOPQRSTUVWX"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.9", "123456789012"), 1);
    showPage();
    EXPECT_EQ(listRows()[0], (Row{"01", "ABCDEFGHIJKL"}));
    EXPECT_EQ(listRows()[1], (Row{"02", "MNOPQRSTUVWX"}));
    EXPECT_EQ(listRows()[9], (Row{"10", "123456789012"}));
}

// Firmware that copies records like fixed-width fields leaves no NUL in a 13-character record:
// each is read within its own 13 bytes, the first not running into the second, the last not
// past the buffer (which AddressSanitizer would show).
TEST_F(RfidPageTest, ThirteenCharacterRecordsWithoutTheirNulStayInTheirOwnRow) {
    ASSERT_EQ(QHN5876Sim_SetState("FixedWidthTexts", 1), 1);
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.0", "ABCDEFGHIJKLM"), 1);
    // A short text right after a full record: were row "01" read past its 13 bytes, it would show
    // "ABCDEFGHIJKLMNOPQ".
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.1", "NOPQ"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.9", "1234567890123"), 1);
    showPage();
    EXPECT_EQ(listRows()[0], (Row{"01", "ABCDEFGHIJKLM"}));
    EXPECT_EQ(listRows()[1], (Row{"02", "NOPQ"}));
    EXPECT_EQ(listRows()[9], (Row{"10", "1234567890123"}));
}

TEST_F(RfidPageTest, SetCardNumberWritesTheSlotThenTheListReplacesTheOutcome) {
    showPage();
    EXPECT_EQ(page.control(kCardSlotCombo).items.front(), "01");
    EXPECT_EQ(page.control(kCardSlotCombo).items.back(), "10");
    // Combo index 9 is the item "10", and the index itself goes to the device as the slot.
    ASSERT_TRUE(page.select(kCardSlotCombo, 9));
    // Only the first 10 characters are sent.
    ASSERT_TRUE(page.type(kCardNumberEdit, "0012345678XYZ"));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kSetCardButton));
    EXPECT_EQ(DeviceCalls(),
              (std::vector<std::string>{"SetRFIDKey(9,\"0012345678\",1)", "GetRFIDKey(0,&,10)"}));
    EXPECT_EQ(statusLine(), "Get all RFID key Success.");
    EXPECT_EQ(listRows()[9], (Row{"10", "0012345678"}));

    // An empty card number is still sent, as an empty text, and not rejected by the page.
    ASSERT_TRUE(page.select(kCardSlotCombo, 0));
    ASSERT_TRUE(page.type(kCardNumberEdit, ""));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kSetCardButton));
    EXPECT_EQ(DeviceCalls().front(), "SetRFIDKey(0,\"\",1)");

    // The write goes through this time and the reading of the list after it fails, so the status
    // line tells of the read and the old rows are gone.
    QHN5876Sim_FailAfter("GetRFIDKey", 0, 1);
    ASSERT_TRUE(page.click(kSetCardButton));
    EXPECT_EQ(statusLine(), "Get all RFID key Failed!!!");
    EXPECT_TRUE(listRows().empty());
}

// The list is read again only after a successful write. When the write fails, or no slot is
// selected, the old rows stay valid and remain on show.
TEST_F(RfidPageTest, AFailedWriteLeavesTheListAsItWas) {
    ASSERT_EQ(QHN5876Sim_SetText("RFIDKey.2", "42"), 1);
    showPage();
    // A copy, since listRows() refers to the live rows and would compare equal to itself.
    const std::vector<Row> listBefore = listRows();
    QHN5876Sim_FailNext("SetRFIDKey", 1);
    QHN5876Sim_ClearLog();
    // Nothing was picked or typed, so the call shows the page's starting inputs: slot 0 and an
    // empty number.
    ASSERT_TRUE(page.click(kSetCardButton));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{"SetRFIDKey(0,\"\",1)"});
    EXPECT_EQ(statusLine(), "Set RFID Key Failed!!!");
    EXPECT_EQ(listRows(), listBefore);

    // Index -1 clears the selection; it must not reach the device as a slot number.
    page.dialog().Item<ui::ComboBox>(kCardSlotCombo).SetCurSel(-1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kSetCardButton));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{}) << "no slot, no call";
    EXPECT_EQ(statusLine(), "Set RFID Key Failed!!!");
}

// Unlike a failed write, a failed read removes the rows shown before, so old card numbers do not
// pass for current ones.
TEST_F(RfidPageTest, AFailedListReadLeavesTheListEmpty) {
    showPage();
    QHN5876Sim_FailNext("GetRFIDKey", 1);
    ASSERT_TRUE(page.click(kCardRefreshButton));
    EXPECT_TRUE(listRows().empty());
    EXPECT_EQ(statusLine(), "Get all RFID key Failed!!!");
}

// The state edit is filled from the device's answer and not from the combo, hence the
// GetRFIDStatus after each successful SetRFIDControl.
TEST_F(RfidPageTest, SetSwitchesTheReaderAndReadsItsStateBack) {
    showPage();
    EXPECT_EQ(page.text(kRfidStateEdit), "Disable");
    ASSERT_TRUE(page.select(kRfidSwitchCombo, 1));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kRfidSetButton));
    EXPECT_EQ(DeviceCalls(), (std::vector<std::string>{"SetRFIDControl(1)", "GetRFIDStatus(&)"}));
    EXPECT_EQ(statusLine(), "Set RFID Control Success.");
    EXPECT_EQ(page.text(kRfidStateEdit), "Enable");

    QHN5876Sim_FailNext("SetRFIDControl", 1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kRfidSetButton));
    // No read-back follows a refused switch.
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{"SetRFIDControl(1)"});
    EXPECT_EQ(statusLine(), "Set RFID Control Failed!!!");

    // Here the switch succeeds but its read-back fails, so the edit shows "?" instead of keeping
    // "Enable".
    QHN5876Sim_FailNext("GetRFIDStatus", 1);
    ASSERT_TRUE(page.select(kRfidSwitchCombo, 0));
    ASSERT_TRUE(page.click(kRfidSetButton));
    EXPECT_EQ(page.text(kRfidStateEdit), "?");
}

}  // namespace
}  // namespace qhn::device_utility::test
