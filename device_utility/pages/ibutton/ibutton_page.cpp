#include "device_utility/pages/ibutton/ibutton_page.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "device_control/qhn5876.h"
#include "device_settings/group_calls.h"
#include "device_settings/key_records.h"
#include "device_utility/pages/ibutton/ibutton_template.h"
#include "device_utility/tab_page/hex_text.h"
#include "report_list.h"
#include "status_line.h"

namespace qhn::device_utility {

namespace {

using device_settings::kIButtonRecordBytes;
using device_settings::kIButtonSlots;
// An entry is read as at most 7 characters and a NUL.
constexpr int kEntryCapacity = 8;

enum RecordByte : std::size_t { kFamilyByte = 0, kFirstSerialByte = 1, kCrcByte = 7 };

// Where each byte of a key record is shown and entered, in byte order.
struct RecordField {
    int readEdit;
    int entryEdit;
};
constexpr RecordField kRecordFields[kIButtonRecordBytes] = {
    {kFamilyReadEdit, kFamilyEntryEdit},   {kSerial1ReadEdit, kSerial1EntryEdit},
    {kSerial2ReadEdit, kSerial2EntryEdit}, {kSerial3ReadEdit, kSerial3EntryEdit},
    {kSerial4ReadEdit, kSerial4EntryEdit}, {kSerial5ReadEdit, kSerial5EntryEdit},
    {kSerial6ReadEdit, kSerial6EntryEdit}, {kCrcReadEdit, kCrcEntryEdit},
};

using KeyRecord = std::array<std::uint8_t, kIButtonRecordBytes>;

std::string ByteText(std::uint8_t value) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", value);
    return text;
}

// The six serial bytes as hex pairs separated by single spaces.
std::string SerialText(const std::uint8_t* record) {
    std::string text;
    for (std::size_t i = kFirstSerialByte; i < kCrcByte; ++i) {
        if (!text.empty()) text += ' ';
        text += ByteText(record[i]);
    }
    return text;
}

enum Group : int { kReaderState };

}  // namespace

const PageTables& CDialogConfigTab5::Tables() {
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("iButton")
        .Combos({
            ComboList(kIButtonSwitchCombo).Items(SwitchItems()).InitiallySelected(0),
            ComboList(kKeySlotCombo).Items(SlotItems(kIButtonSlots, "%d")).InitiallySelected(0),
        })
        // Indexed by Group.
        .Groups({
            Getter(device_settings::GetIButtonReader)
                .Shows(kIButtonStateEdit, SwitchItems()),
        })
        .SetButtons({
            SetButton(kIButtonSetButton)
                .SendsCombos({kIButtonSwitchCombo})
                .Calls(device_settings::SetIButtonReader)
                .Success("Set iButton Control Success.").Failure("Set iButton Control Failed!!!")
                .Rereads(kReaderState),
        })
        // The first showing reads the reader state, the selected key and the list at once.
        .OnFirstShow(FirstShow::kAllStagesAtOnce)
        .Stages({GroupRead(kReaderState), OwnStep(&CDialogConfigTab5::OnGetKey),
                 OwnStep(&CDialogConfigTab5::OnRefresh)});
    // clang-format on
    return tables;
}

CDialogConfigTab5::CDialogConfigTab5() : TablePage(IButtonTemplate(), Tables()) {
    MapClick(kGetKeyButton, [this] { OnGetKey(); });
    MapClick(kSetKeyButton, [this] { OnSetKey(); });
    MapClick(kKeyRefreshButton, [this] { OnRefresh(); });
}

bool CDialogConfigTab5::OnInitDialog() {
    TablePage::OnInitDialog();
    SetUpReportList(Item<ui::ListView>(kKeyList),
                    {{"Num", 40}, {"CRC", 40}, {"Serial number", 120}, {"Family", 50}});
    return true;
}

void CDialogConfigTab5::OnGetKey() {
    KeyRecord record{};
    const int slot = Item<ui::ComboBox>(kKeySlotCombo).GetCurSel();
    // No slot selected: nothing is read, as after a failed read.
    const bool ok = slot >= 0 && GetiButtonKey(slot, record.data(), 1) == kSuccess;
    for (std::size_t i = 0; i < kIButtonRecordBytes; ++i) {
        GetDlgItem(kRecordFields[i].readEdit).SetWindowText(ok ? ByteText(record[i]) : "?");
    }
}

void CDialogConfigTab5::OnSetKey() {
    KeyRecord record{};
    for (std::size_t i = 0; i < kIButtonRecordBytes; ++i) {
        std::array<char, kEntryCapacity> entry{};
        GetDlgItem(kRecordFields[i].entryEdit).GetWindowText(entry.data(), kEntryCapacity);
        record[i] = static_cast<std::uint8_t>(HexTextToInt(entry.data()) & 0xFF);
    }
    const int slot = Item<ui::ComboBox>(kKeySlotCombo).GetCurSel();
    const bool ok = slot >= 0 && SetiButtonKey(slot, record.data(), 1) == kSuccess;
    WriteStatusLine(ok ? "Set iButton Key Success." : "Set iButton Key Failed!!!");
}

void CDialogConfigTab5::OnRefresh() {
    auto list = Item<ui::ListView>(kKeyList);
    list.DeleteAllItems();
    // The empty list shows while the device is read.
    list.RedrawNow();
    std::array<std::uint8_t, kIButtonRecordBytes * kIButtonSlots> records{};
    if (GetiButtonKey(0, records.data(), kIButtonSlots) != kSuccess) {
        WriteStatusLine("Get all iButton Control Failed!!!");
        return;
    }
    list.ShowWindow(false);
    ReportRows rows;
    for (int slot = 0; slot < kIButtonSlots; ++slot) {
        const std::uint8_t* record =
            records.data() + kIButtonRecordBytes * static_cast<std::size_t>(slot);
        rows.push_back({std::to_string(slot + 1), ByteText(record[kCrcByte]), SerialText(record),
                        ByteText(record[kFamilyByte])});
    }
    AppendReportRows(list, rows);
    WriteStatusLine("Get all iButton Control Success.");
}

}  // namespace qhn::device_utility
