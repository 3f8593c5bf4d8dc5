#include "device_utility/pages/gsensor/gsensor_page.h"

#include <array>
#include <cstdio>
#include <string>

#include "device_control/qhn5876.h"
#include "device_utility/tab_page/hex_text.h"
#include "gsensor_registers.h"
#include "gsensor_template.h"
#include "report_list.h"
#include "status_line.h"

namespace qhn::device_utility {

namespace {

constexpr int kPowerControlItem = 17;  // "45 : POWER_CTL"
constexpr const char* kInitialWriteValue = "0A";
// An entry is read as at most 7 characters and a NUL.
constexpr int kEntryCapacity = 8;
constexpr std::size_t kRegisterBufferSize = 128;
constexpr std::size_t kAccelerationBufferSize = 7;
constexpr std::int32_t kFirstDataRegister = 50;
constexpr std::int32_t kDataRegisterCount = 6;
constexpr std::int32_t kFirstBlockRegister = 29;
constexpr std::int32_t kBlockRegisterCount = 29;

constexpr const char* kListFailed = "Get all Gsensor Data Failed!!!";

std::string RegisterValueText(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X ", value);
    return text;
}

// Two data register bytes, low first, as a signed 16-bit count.
int AxisCount(std::uint8_t low, std::uint8_t high) {
    const int raw = high * 256 + low;
    return raw >= 0x8000 ? raw - 0x10000 : raw;
}

}  // namespace

const PageTables& CDialogConfigTab4::Tables() {
    // clang-format off
    static const PageTables tables = PageTables()
        .Caption("G-Sensor")
        .Combos({
            ComboList(kRegisterSelector)
                .Items(RegisterSelectorItems())
                .InitiallySelected(kPowerControlItem),
        })
        // The first showing writes the value entry (starting the measurements), reads the
        // selected register back, then fills the list, 100 ms apart.
        .OnFirstShow(FirstShow::kTimedStages)
        .Stages({OwnStep(&CDialogConfigTab4::OnWriteRegister),
                 OwnStep(&CDialogConfigTab4::OnReadRegister),
                 OwnStep(&CDialogConfigTab4::OnRefresh)})
        .StageIntervalMs(100)
        // The acceleration, first 400 ms after each showing, then every 200 ms.
        .PeriodicSteps({OwnStep(&CDialogConfigTab4::ShowAcceleration)})
        .PeriodicStartMs(400)
        .PeriodicMs(200);
    // clang-format on
    return tables;
}

CDialogConfigTab4::CDialogConfigTab4() : TablePage(GsensorTemplate(), Tables()) {
    MapClick(kWriteRegisterButton, [this] { OnWriteRegister(); });
    MapClick(kReadRegisterButton, [this] { OnReadRegister(); });
    MapClick(kRegisterRefreshButton, [this] { OnRefresh(); });
}

bool CDialogConfigTab4::OnInitDialog() {
    TablePage::OnInitDialog();
    GetDlgItem(kWriteValueEdit).SetWindowText(kInitialWriteValue);
    SetUpReportList(
        Item<ui::ListView>(kRegisterList),
        {{"Num", 40}, {"Name", 110}, {"Type", 40}, {"Value", 40}, {"Description", 300}});
    return true;
}

void CDialogConfigTab4::OnWriteRegister() {
    std::array<char, kEntryCapacity> entry{};
    GetDlgItem(kWriteValueEdit).GetWindowText(entry.data(), kEntryCapacity);
    const auto value = static_cast<std::uint8_t>(HexTextToInt(entry.data()) & 0xFF);
    const auto reg = RegisterOfSelectorItem(Item<ui::ComboBox>(kRegisterSelector).GetCurSel());
    // Typed text in the selector names no register: nothing is sent.
    const bool ok = reg && SetGsensorData(*reg, &value, 1) == kSuccess;
    WriteStatusLine(ok ? "Set Gsensor Data Success." : "Set Gsensor Data Failed!!!");
}

void CDialogConfigTab4::OnReadRegister() {
    std::array<std::uint8_t, kRegisterBufferSize> buffer{};
    const auto reg = RegisterOfSelectorItem(Item<ui::ComboBox>(kRegisterSelector).GetCurSel());
    const bool ok = reg && GetGsensorData(*reg, buffer.data(), 1) == kSuccess;
    GetDlgItem(kReadValueEdit).SetWindowText(ok ? RegisterValueText(buffer[0]) : "?");
}

void CDialogConfigTab4::OnRefresh() {
    auto list = Item<ui::ListView>(kRegisterList);
    list.DeleteAllItems();
    // The empty list shows while the device is read.
    list.RedrawNow();

    const auto cells = [](const RegisterRow& row, const std::string& value) {
        return std::vector<std::string>{row.number, row.name, row.type, value, row.description};
    };
    const auto& rows = RegisterRows();

    std::array<std::uint8_t, kRegisterBufferSize> buffer{};
    if (GetGsensorData(0, buffer.data(), 1) != kSuccess) {
        WriteStatusLine(kListFailed);
        return;
    }
    AppendReportRows(list,
                     {cells(rows[0], RegisterValueText(buffer[0])), cells(rows[kReservedRow], "")});

    buffer.fill(0);
    if (GetGsensorData(kFirstBlockRegister, buffer.data(), kBlockRegisterCount) != kSuccess) {
        WriteStatusLine(kListFailed);
        return;
    }
    ReportRows blockRows;
    for (std::size_t k = 0; k < static_cast<std::size_t>(kBlockRegisterCount); ++k) {
        blockRows.push_back(cells(rows[k + 2], RegisterValueText(buffer[k])));
    }
    AppendReportRows(list, blockRows);
    WriteStatusLine("Get all Gsensor Data Success.");
}

void CDialogConfigTab4::ShowAcceleration() {
    std::array<std::uint8_t, kAccelerationBufferSize> bytes{};
    if (GetGsensorData(kFirstDataRegister, bytes.data(), kDataRegisterCount) != kSuccess) return;
    constexpr int kAxisEdits[] = {kAccelerationXEdit, kAccelerationYEdit, kAccelerationZEdit};
    for (std::size_t axis = 0; axis < std::size(kAxisEdits); ++axis) {
        const int count = AxisCount(bytes[2 * axis], bytes[2 * axis + 1]);
        GetDlgItem(kAxisEdits[axis]).SetWindowText(std::to_string(count));
    }
}

}  // namespace qhn::device_utility
