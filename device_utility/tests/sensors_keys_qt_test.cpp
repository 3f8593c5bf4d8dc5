// The G-Sensor, iButton and RFID pages in a real Qt window over the simulated device, with their
// lists filled: each fits its template, and a screenshot of it is saved.

#include <gtest/gtest.h>

#include "device_control/qhn5876_sim_control.h"
#include "device_utility/pages/ibutton/ibutton_template.h"
#include "gsensor/gsensor_template.h"
#include "page_window_qt.h"
#include "rfid/rfid_template.h"

namespace qhn::device_utility::test {
namespace {

// Used by the readiness tests below: a page counts as filled once its list has the expected number
// of rows.
int ListRows(CQHN5876_UtilityDlg& dialog, PageIndex page, int list) {
    return dialog.Page(page).Item<ui::ListView>(list).GetItemCount();
}

TEST(SensorsKeysWindow, GsensorPageFitsAndFills) {
    // These tests have no fixture, so each resets the simulator itself, and does so before setting
    // its values and opening the window.
    QHN5876Sim_Reset();
    QHN5876Sim_SetState("Acceleration.0", 12);
    QHN5876Sim_SetState("Acceleration.1", -7);
    QHN5876Sim_SetState("Acceleration.2", 259);
    CheckPageInQtWindow(
        PageIndex::kGsensor, "GSensor",
        [](CQHN5876_UtilityDlg& dialog) {
            // Waits for both the register list and the acceleration, as a full list alone does not
            // show that the Z edit has its text yet. The check below then expects the 259 set
            // above.
            return ListRows(dialog, PageIndex::kGsensor, kRegisterList) == 31 &&
                   !dialog.Page(PageIndex::kGsensor)
                        .GetDlgItem(kAccelerationZEdit)
                        .GetWindowText()
                        .empty();
        },
        [](CQHN5876_UtilityDlg& dialog) {
            TabPage& page = dialog.Page(PageIndex::kGsensor);
            // The blank after "0A" is part of the expected text.
            EXPECT_EQ(page.GetDlgItem(kReadValueEdit).GetWindowText(), "0A ");
            EXPECT_EQ(page.GetDlgItem(kAccelerationZEdit).GetWindowText(), "259");
        });
}

TEST(SensorsKeysWindow, IButtonPageFitsAndFills) {
    QHN5876Sim_Reset();
    const char* keys[] = {"01B3F21A0000006E", "01C70E3B000000D2", "0144A1C70000009B",
                          "01E92F5D00000019", "0108D3760000004A"};
    // Fills the first five slots; the name is built per slot, from "iButtonKey.0" to
    // "iButtonKey.4".
    for (int slot = 0; slot < 5; ++slot) {
        QHN5876Sim_SetText(("iButtonKey." + std::to_string(slot)).c_str(), keys[slot]);
    }
    QHN5876Sim_SetState("iButtonStatus", 1);
    CheckPageInQtWindow(
        PageIndex::kIButton, "iButton",
        [](CQHN5876_UtilityDlg& dialog) {
            // Rows count for empty slots too, so the list reaches 50 with just five keys set.
            return ListRows(dialog, PageIndex::kIButton, kKeyList) == 50;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            TabPage& page = dialog.Page(PageIndex::kIButton);
            // These match the first key, "01B3F21A0000006E": its first two characters are "01" and
            // its last two "6E". The five keys all begin with "01", so it is "6E" that tells the
            // first from the others.
            EXPECT_EQ(page.GetDlgItem(kFamilyReadEdit).GetWindowText(), "01");
            EXPECT_EQ(page.GetDlgItem(kCrcReadEdit).GetWindowText(), "6E");
            EXPECT_EQ(page.GetDlgItem(kIButtonStateEdit).GetWindowText(), "Enable");
        });
}

TEST(SensorsKeysWindow, RfidPageFitsAndFills) {
    QHN5876Sim_Reset();
    // The third number has 12 characters where the others have 10, so the picture also shows a
    // longer text in the column.
    const char* cards[] = {"0012345678", "0009876543", "ABCDEFGHIJKL", "0004417702"};
    for (int slot = 0; slot < 4; ++slot) {
        QHN5876Sim_SetText(("RFIDKey." + std::to_string(slot)).c_str(), cards[slot]);
    }
    QHN5876Sim_SetState("RFIDStatus", 1);
    CheckPageInQtWindow(
        PageIndex::kRfid, "RFID",
        [](CQHN5876_UtilityDlg& dialog) {
            // Four cards are set, yet ten rows are awaited, because empty slots are listed as
            // well.
            return ListRows(dialog, PageIndex::kRfid, kCardList) == 10;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            auto list = dialog.Page(PageIndex::kRfid).Item<ui::ListView>(kCardList);
            // Row and column count from 0: row 2 is the third slot, and column 1 the card number
            // beside the slot's label.
            EXPECT_EQ(list.GetItemText(2, 1), "ABCDEFGHIJKL");
        });
}

}  // namespace
}  // namespace qhn::device_utility::test
