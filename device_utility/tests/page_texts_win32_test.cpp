// The device utility's texts in its real window on Windows, in the run's ANSI code page
// (scripts/windows.sh runs this in 1252 and again in 1251), read from the windows themselves: the
// program's own texts with a degree sign (the tilt angles, the temperature) are wide and show the
// same in any code page; a device's 8-bit text shows as that code page's characters and reads
// back byte for byte.
#include <gtest/gtest.h>
#include <windows.h>
#undef GetWindowText  // the framework's own below, not the system's narrow one

#include <string>
#include <vector>

#include "battery/battery_template.h"
#include "device_control/qhn5876_sim_control.h"
#include "device_utility/utility_dlg.h"
#include "table_page_at.h"
#include "tracker/tracker_template.h"
#include "ui/application.h"
#include "ui_testing/test_backend_win32.h"
#include "utility_template.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"

namespace qhn::device_utility::test {
namespace {

using ui::win32::Win32Backend;

const std::string kDeviceText = "\xCC\xE0\xF8\xE8\xED\xE0 30\xB0";  // 8-bit, as the device holds it

// What kDeviceText shows as in each code page.
std::wstring deviceTextShown(UINT codePage) {
    switch (codePage) {
        case 1252:
            return L"\u00CC\u00E0\u00F8\u00E8\u00ED\u00E0 30\u00B0";
        case 1251:
            return L"\u041C\u0430\u0448\u0438\u043D\u0430 30\u00B0";
        default:
            return L"";
    }
}

HWND windowOf(const ui::CDialog& page, int id) {
    return Win32Backend::controlWindowOf(*page.core(), id);
}

std::wstring shownText(const ui::CDialog& page, int id) {
    return ui::win32::windowText(windowOf(page, id));
}

std::vector<std::wstring> shownItems(const ui::CDialog& page, int id) {
    HWND combo = windowOf(page, id);
    std::vector<std::wstring> items;
    const auto count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        std::wstring item(static_cast<std::size_t>(SendMessageW(combo, CB_GETLBTEXTLEN, i, 0)),
                          L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(item.data()));
        items.push_back(item);
    }
    return items;
}

TEST(PageTexts, OwnTextsAreWideAndDeviceTextsTheCodePagesBytes) {
    QHN5876Sim_Reset();
    QHN5876Sim_SetState("TrackerAngle", 165);
    QHN5876Sim_SetState("SmartBatteryTemperature", 35);
    QHN5876Sim_SetState("SMSCodingType", 0);
    ASSERT_EQ(QHN5876Sim_SetText("SMSContent_ASCII", kDeviceText.c_str()), 1);
    ui::win32::TestBackend backend;
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    bool checked = false;
    backend.runShown(dialog, [&] {
        checked = true;
        const ui::CDialog& tracker = dialog.Page(PageIndex::kTracker);
        backend.selectTab(dialog, kTabHostId, TabOf(PageIndex::kTracker));
        ASSERT_TRUE(backend.runUntil(
            [&] { return TablePageAt(dialog, PageIndex::kTracker).FirstShowFlag() == 1; }));
        EXPECT_EQ(shownItems(tracker, kTiltAngleCombo),
                  (std::vector<std::wstring>{L"30\u00B0", L"40\u00B0", L"50\u00B0", L"60\u00B0"}));
        EXPECT_EQ(shownText(tracker, kTiltAngleStatus), L"40\u00B0");
        EXPECT_EQ(tracker.GetDlgItem(kTiltAngleStatus).GetWindowTextW(), u"40\u00B0");
        if (!deviceTextShown(GetACP()).empty()) {
            EXPECT_EQ(shownText(tracker, kSmsContentStatus), deviceTextShown(GetACP()));
            EXPECT_EQ(shownText(tracker, kSmsContentInput), deviceTextShown(GetACP()));
        }
        EXPECT_EQ(tracker.GetDlgItem(kSmsContentInput).GetWindowText(), kDeviceText);

        const ui::CDialog& battery = dialog.Page(PageIndex::kBattery);
        backend.selectTab(dialog, kTabHostId, TabOf(PageIndex::kBattery));
        EXPECT_TRUE(
            backend.runUntil([&] { return !shownText(battery, kSmartTemperatureEdit).empty(); }));
        EXPECT_EQ(shownText(battery, kSmartTemperatureEdit), L"35\u00B0C");
    });
    ui::SetMainWindow(nullptr);
    EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace qhn::device_utility::test
