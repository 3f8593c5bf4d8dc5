#include "device_utility/pages/rfid/rfid_page.h"

#include <array>
#include <string>
#include <vector>

#include "device_control/qhn5876.h"
#include "device_settings/device_text.h"
#include "device_settings/group_calls.h"
#include "device_settings/key_records.h"
#include "report_list.h"
#include "rfid_template.h"
#include "status_line.h"

namespace qhn::device_utility {

namespace {

using device_settings::kRfidRecordBytes;
using device_settings::kRfidSlots;
using device_settings::TextWithin;
// A card number is sent as at most 10 characters and a NUL, at the start of a 16-byte buffer.
constexpr std::size_t kWriteBufferSize = 16;
constexpr int kCardNumberCapacity = 11;

enum Group : int { kReaderState };

}  // namespace

const PageTables& CDialogConfigTab6::Tables() {
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("RFID")
        .Combos({
            ComboList(kRfidSwitchCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kCardSlotCombo).Items(SlotItems(kRfidSlots, "%02d")).InitiallySelected(0),
        })
        // Indexed by Group.
        .Groups({
            Getter(device_settings::GetRfidReader)
                .Shows(kRfidStateEdit, SwitchItems()),
        })
        .SetButtons({
            SetButton(kRfidSetButton)
                .SendsCombos({kRfidSwitchCombo})
                .Calls(device_settings::SetRfidReader)
                .Success("Set RFID Control Success.").Failure("Set RFID Control Failed!!!")
                .Rereads(kReaderState),
        })
        // The first showing reads the reader state and the list at once.
        .OnFirstShow(FirstShow::kAllStagesAtOnce)
        .Stages({GroupRead(kReaderState), OwnStep(&CDialogConfigTab6::OnRefresh)});
    // clang-format on
    return tables;
}

CDialogConfigTab6::CDialogConfigTab6() : TablePage(RfidTemplate(), Tables()) {
    MapClick(kSetCardButton, [this] { OnSetCardNumber(); });
    MapClick(kCardRefreshButton, [this] { OnRefresh(); });
}

bool CDialogConfigTab6::OnInitDialog() {
    TablePage::OnInitDialog();
    SetUpReportList(Item<ui::ListView>(kCardList), {{"Num", 40}, {"Card Number", 100}});
    return true;
}

void CDialogConfigTab6::OnSetCardNumber() {
    const int slot = Item<ui::ComboBox>(kCardSlotCombo).GetCurSel();
    // Zeroed, so no stale bytes after the text's NUL reach the device.
    std::array<char, kWriteBufferSize> cardNumber{};
    GetDlgItem(kCardNumberEdit).GetWindowText(cardNumber.data(), kCardNumberCapacity);
    if (slot < 0 || SetRFIDKey(slot, cardNumber.data(), 1) != kSuccess) {
        WriteStatusLine("Set RFID Key Failed!!!");
        return;
    }
    WriteStatusLine("Set RFID Key Success.");
    OnRefresh();
}

void CDialogConfigTab6::OnRefresh() {
    auto list = Item<ui::ListView>(kCardList);
    list.DeleteAllItems();
    // The empty list shows while the device is read.
    list.RedrawNow();
    std::array<char, kRfidRecordBytes * kRfidSlots> records{};
    if (GetRFIDKey(0, records.data(), kRfidSlots) != kSuccess) {
        WriteStatusLine("Get all RFID key Failed!!!");
        return;
    }
    const std::vector<std::string> numbers = SlotItems(kRfidSlots, "%02d");
    ReportRows rows;
    for (int slot = 0; slot < kRfidSlots; ++slot) {
        const char* record = records.data() + kRfidRecordBytes * static_cast<std::size_t>(slot);
        rows.push_back({numbers[static_cast<std::size_t>(slot)],
                        TextWithin(record, record + kRfidRecordBytes)});
    }
    AppendReportRows(list, rows);
    WriteStatusLine("Get all RFID key Success.");
}

}  // namespace qhn::device_utility
