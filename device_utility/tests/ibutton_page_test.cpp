// The iButton page over the simulated device: its first showing, the reader switch, one key read
// into its fields, one key written from its entry fields, and the list of all 50 slots.

#include "device_utility/pages/ibutton/ibutton_template.h"
#include "utility_fixture.h"

namespace qhn::device_utility::test {
namespace {

using Row = std::vector<std::string>;

// Read fields in the order they stand on the page: CRC, serial bytes 1 to 6, family.
constexpr int kReadFields[] = {kCrcReadEdit,     kSerial1ReadEdit, kSerial2ReadEdit,
                               kSerial3ReadEdit, kSerial4ReadEdit, kSerial5ReadEdit,
                               kSerial6ReadEdit, kFamilyReadEdit};

// The tests set keys and reader state in the simulated device, work the page through its driver,
// and compare fields, list and status line with the calls the device logged.
class IButtonPageTest : public UtilityTest {
  protected:
    // No clock time is needed after this: unlike the G-Sensor page, this one does its first reads
    // while the tab is being selected.
    void showPage() {
        open();
        ASSERT_TRUE(selectTab(PageIndex::kIButton));
    }
    // The texts come in the order of kReadFields, CRC first, whereas the device's record starts
    // with the family byte.
    std::vector<std::string> readFields() const {
        std::vector<std::string> texts;
        for (int id : kReadFields) texts.push_back(page.text(id));
        return texts;
    }
    const std::vector<Row>& listRows() const { return page.control(kKeyList).rows; }
    // Keeps the calls that name the iButton, so that what other pages ask of the device does not
    // count.
    static std::vector<std::string> iButtonCalls() {
        std::vector<std::string> calls;
        for (const std::string& call : DeviceCalls()) {
            if (call.find("iButton") != std::string::npos) calls.push_back(call);
        }
        return calls;
    }

    // The driver is bound to the page before the window is opened; session and dialog already
    // exist as members of the base class.
    ui::headless::DialogDriver page{session, dialog.Page(PageIndex::kIButton)};
};

TEST_F(IButtonPageTest, FirstShowingReadsStateFirstKeyAndListOnceInThatOrder) {
    // Bytes 0 to 7: family 01, serial 23 45 67 89 AB CD, CRC EF.
    ASSERT_EQ(QHN5876Sim_SetText("iButtonKey.0", "0123456789ABCDEF"), 1);
    ASSERT_EQ(QHN5876Sim_SetText("iButtonKey.49", "28FF0102030405A7"), 1);
    ASSERT_EQ(QHN5876Sim_SetState("iButtonStatus", 1), 1);
    open();
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kIButton));
    // The list takes a single call for all 50 slots. The separate read of slot 0 before it fills
    // the read fields for the slot selected at the start.
    EXPECT_EQ(iButtonCalls(),
              (std::vector<std::string>{"GetiButtonStatus(&)", "GetiButtonKey(0,&,1)",
                                        "GetiButtonKey(0,&,50)"}));
    EXPECT_EQ(page.text(kIButtonStateEdit), "Enable");
    EXPECT_EQ(readFields(),
              (std::vector<std::string>{"EF", "23", "45", "67", "89", "AB", "CD", "01"}));
    ASSERT_EQ(listRows().size(), 50u);
    EXPECT_EQ(listRows()[0], (Row{"1", "EF", "23 45 67 89 AB CD", "01"}));
    // A slot whose key was not set still gets its row, filled with zeros.
    EXPECT_EQ(listRows()[1], (Row{"2", "00", "00 00 00 00 00 00", "00"}));
    // Slots count from 0 on the device and from 1 on the page, so slot 49 is listed as 50. Its
    // record 28 FF 01 02 03 04 05 A7 is split into family 28, six serial bytes and CRC A7.
    EXPECT_EQ(listRows()[49], (Row{"50", "A7", "FF 01 02 03 04 05", "28"}));
    EXPECT_EQ(statusLine(), "Get all iButton Control Success.");
    const auto& columns = page.control(kKeyList).columns;
    ASSERT_EQ(columns.size(), 4u);
    EXPECT_EQ(columns[2].heading, "Serial number");
    EXPECT_EQ(columns[2].width, 120);

    ASSERT_TRUE(selectTab(PageIndex::kConfig1));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(selectTab(PageIndex::kIButton));
    // A second of clock time would bring out a read that a timer had put off.
    session.advance(1000);
    EXPECT_EQ(iButtonCalls(), std::vector<std::string>{}) << "later showings read nothing";
}

TEST_F(IButtonPageTest, GetKeyReadsTheSelectedSlotIntoItsFields) {
    ASSERT_EQ(QHN5876Sim_SetText("iButtonKey.49", "0123456789ABCDEF"), 1);
    showPage();
    const auto& slots = page.control(kKeySlotCombo).items;
    ASSERT_EQ(slots.size(), 50u);
    EXPECT_EQ(slots.front(), "1");
    EXPECT_EQ(slots.back(), "50");
    ASSERT_TRUE(page.select(kKeySlotCombo, 49));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kGetKeyButton));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{"GetiButtonKey(49,&,1)"});
    EXPECT_EQ(readFields(),
              (std::vector<std::string>{"EF", "23", "45", "67", "89", "AB", "CD", "01"}));

    WriteStatusLine("before");
    QHN5876Sim_FailNext("GetiButtonKey", 1);
    ASSERT_TRUE(page.click(kGetKeyButton));
    // A failed read replaces all eight texts, so the previous key cannot be taken for the selected
    // slot's.
    EXPECT_EQ(readFields(), std::vector<std::string>(8, "?"));
    EXPECT_EQ(statusLine(), "before");
}

TEST_F(IButtonPageTest, SetKeySendsTheEntryFieldsAsOneRecordAndLeavesTheListAlone) {
    struct Entry {
        int edit;
        const char* text;
    };
    // The record goes out as family, serial bytes 1 to 6 and CRC, whatever the order of typing.
    // Each entry gives its low byte: 1FF is sent as FF, the empty field as 00, and 0x1234567 as
    // 67.
    const Entry entries[] = {
        {kFamilyEntryEdit, "0x01"},  {kSerial1EntryEdit, "1"},    {kSerial2EntryEdit, "01"},
        {kSerial3EntryEdit, "1FF"},  {kSerial4EntryEdit, ""},     {kSerial5EntryEdit, "ab"},
        {kSerial6EntryEdit, "0X3a"}, {kCrcEntryEdit, "12345678"},  // read as "1234567"
    };
    showPage();
    // This has to be a copy, since listRows() returns a reference to the control's own rows, which
    // would be compared with themselves.
    const std::vector<Row> listBefore = listRows();
    for (const Entry& entry : entries) ASSERT_TRUE(page.type(entry.edit, entry.text));
    ASSERT_TRUE(page.select(kKeySlotCombo, 3));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kSetKeyButton));
    EXPECT_EQ(DeviceCalls(),
              std::vector<std::string>{"SetiButtonKey(3,[01 01 01 FF 00 AB 3A 67],1)"});
    EXPECT_EQ(statusLine(), "Set iButton Key Success.");
    EXPECT_EQ(listRows(), listBefore) << "nothing is read back";

    ASSERT_TRUE(page.click(kKeyRefreshButton));
    // Only the refresh brings the new key into the list. Slot 3 is the row numbered 4, with the
    // CRC moved to the front.
    EXPECT_EQ(listRows()[3], (Row{"4", "67", "01 01 FF 00 AB 3A", "01"}));

    QHN5876Sim_FailNext("SetiButtonKey", 1);
    ASSERT_TRUE(page.click(kSetKeyButton));
    EXPECT_EQ(statusLine(), "Set iButton Key Failed!!!");
}

TEST_F(IButtonPageTest, AFailedListReadLeavesTheListEmpty) {
    showPage();
    ASSERT_EQ(listRows().size(), 50u);
    QHN5876Sim_FailNext("GetiButtonKey", 1);
    ASSERT_TRUE(page.click(kKeyRefreshButton));
    // All slots come from the one call that fails, so no part of the list remains, unlike the
    // G-Sensor list with its two reads.
    EXPECT_TRUE(listRows().empty());
    EXPECT_EQ(statusLine(), "Get all iButton Control Failed!!!");
}

TEST_F(IButtonPageTest, SetSwitchesTheReaderAndReadsItsStateBack) {
    showPage();
    EXPECT_EQ(page.text(kIButtonStateEdit), "Disable");
    EXPECT_EQ(page.control(kIButtonSwitchCombo).items,
              (std::vector<std::string>{"Disable", "Enable"}));
    ASSERT_TRUE(page.select(kIButtonSwitchCombo, 1));
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kIButtonSetButton));
    // The item's index is the value sent, 1 for Enable. The state field is then filled from the
    // device's answer and not from the selection.
    EXPECT_EQ(DeviceCalls(),
              (std::vector<std::string>{"SetiButtonControl(1)", "GetiButtonStatus(&)"}));
    EXPECT_EQ(statusLine(), "Set iButton Control Success.");
    EXPECT_EQ(page.text(kIButtonStateEdit), "Enable");

    ASSERT_TRUE(page.select(kIButtonSwitchCombo, 0));
    QHN5876Sim_FailNext("SetiButtonControl", 1);
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kIButtonSetButton));
    // After a refused switch the state is not read again. The field keeps Enable although Disable
    // is selected.
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{"SetiButtonControl(0)"});
    EXPECT_EQ(statusLine(), "Set iButton Control Failed!!!");
    EXPECT_EQ(page.text(kIButtonStateEdit), "Enable");
}

TEST_F(IButtonPageTest, StateTexts) {
    struct Case {
        std::int32_t state;
        bool fails;
        const char* text;
    };
    // The last case fails the read with state 1 set, so the question mark must come from the
    // failure and not from the state.
    const Case cases[] = {
        {0, false, "Disable"}, {1, false, "Enable"}, {2, false, "Undefined"}, {1, true, "?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The state is read on the first showing, so each case needs a new dialog. The device is
        // reset first, before the case's own state and failure are set.
        QHN5876Sim_Reset();
        ui::headless::Session caseSession;
        CQHN5876_UtilityDlg caseDialog;
        ui::headless::DialogDriver caseUser(caseSession, caseDialog);
        ui::headless::DialogDriver casePage(caseSession, caseDialog.Page(PageIndex::kIButton));
        ASSERT_EQ(QHN5876Sim_SetState("iButtonStatus", c.state), 1);
        // A count of 0 leaves the call to succeed.
        QHN5876Sim_FailNext("GetiButtonStatus", c.fails ? 1 : 0);
        caseUser.open();
        ASSERT_TRUE(caseUser.select(kTabHost, TabOf(PageIndex::kIButton)));
        EXPECT_EQ(casePage.text(kIButtonStateEdit), c.text);
    }
}

TEST_F(IButtonPageTest, NoSlotSelectedSendsNothing) {
    showPage();
    // The selection is cleared on the control itself, because the driver works as a user does and
    // a user cannot unselect a slot.
    page.dialog().Item<ui::ComboBox>(kKeySlotCombo).SetCurSel(-1);
    EXPECT_FALSE(page.type(kKeySlotCombo, "7")) << "slots are picked, not typed";
    QHN5876Sim_ClearLog();
    ASSERT_TRUE(page.click(kGetKeyButton));
    ASSERT_TRUE(page.click(kSetKeyButton));
    EXPECT_EQ(DeviceCalls(), std::vector<std::string>{});
    // Without a slot the read shows the same question marks as a failed one, though the device was
    // not called.
    EXPECT_EQ(readFields(), std::vector<std::string>(8, "?"));
    EXPECT_EQ(statusLine(), "Set iButton Key Failed!!!");
}

}  // namespace
}  // namespace qhn::device_utility::test
