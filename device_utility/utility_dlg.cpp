#include "device_utility/utility_dlg.h"

#include <cstdint>
#include <cstdio>

#include "device_control/qhn5876.h"
#include "status_line.h"
#include "utility_template.h"

namespace qhn::device_utility {

namespace {

// Extra height of the tabs, and the page area's margins inside the tab control, in pixels.
constexpr int kTabExtraHeight = 20;
constexpr int kPageTopMargin = 41;
constexpr int kPageSideMargin = 1;

}  // namespace

CQHN5876_UtilityDlg::CQHN5876_UtilityDlg()
    : ShellDialog(shell::Program::kQHN5876_Utility, MainTemplate()),
      pages_{&config1_, &config2_, &config3_, &gsensor_, &ibutton_,
             &rfid_,    &tracker_, &battery_, &event_},
      settingsFiles_(*this, [this](const std::string& text) { ShowStatus(text); }) {
    MapNotify(kTabHostId, ui::Notification::SelectionChanged, [this] { OnTabSelectionChanged(); });
    MapClick(kSaveButtonId, [this] { OnSave(); });
}

// Destroying the window here, while the pages and this class's overrides still exist, lets
// OnDestroy run and disconnect. From the base destructor, the virtual call would no longer reach
// it.
CQHN5876_UtilityDlg::~CQHN5876_UtilityDlg() { DestroyWindow(); }

bool CQHN5876_UtilityDlg::OnInitDialog() {
    ShellDialog::OnInitDialog();
    if (ui::SystemMenu* menu = GetSystemMenu()) {
        menu->AppendItem(kExportSettingsCommand, "Export settings...");
        menu->AppendItem(kApplySettingsCommand, "Apply settings...");
    }
    CreatePages();

    std::int32_t major = 0;
    std::int32_t minor = 0;
    Get_DLL_Version(&major, &minor);
    char version[64];
    std::snprintf(version, sizeof version, "DLL ver : %d.%d", major, minor);
    ShowStatus(version);

    if (Connect() != kSuccess) MessageBox("Connect to device failed!!!");
    ActivatePage(PageIndex::kConfig1);
    return true;
}

void CQHN5876_UtilityDlg::CreatePages() {
    auto tabs = Item<ui::TabControl>(kTabHostId);
    for (int tab = 0; tab < kPageCount; ++tab) tabs.InsertItem(tab, Page(PageAt(tab)).Caption());
    tabs.SetCurSel(TabOf(PageIndex::kConfig1));

    const ui::Rect firstTab = tabs.GetItemRect(0);
    tabs.SetItemSize({firstTab.width(), firstTab.height() + kTabExtraHeight});
    ui::Rect pageArea = tabs.GetClientRect();
    pageArea.top += kPageTopMargin;
    pageArea.left += kPageSideMargin;
    pageArea.right -= kPageSideMargin;
    pageArea.bottom -= kPageSideMargin;

    // Each page's own initialisation runs here, before the device is connected.
    for (TabPage* page : pages_) page->Create(*this, kTabHostId);
    for (TabPage* page : pages_) page->MoveWindow(pageArea, true);
    for (TabPage* page : pages_) page->ShowWindow(page == &Page(PageIndex::kConfig1));
}

void CQHN5876_UtilityDlg::OnTabSelectionChanged() {
    ShowStatus("");
    for (TabPage* page : pages_) page->ShowWindow(false);
    auto tabs = Item<ui::TabControl>(kTabHostId);
    const int selection = tabs.GetCurSel();
    // No selection shows Config 1 and selects its tab.
    if (selection < 0 || selection >= kPageCount) {
        tabs.SetCurSel(TabOf(PageIndex::kConfig1));
        ActivatePage(PageIndex::kConfig1);
        return;
    }
    ActivatePage(PageAt(selection));
}

void CQHN5876_UtilityDlg::ActivatePage(PageIndex index) {
    TabPage& page = Page(index);
    page.ShowWindow(true);
    page.OnShownByTabHost();
}

void CQHN5876_UtilityDlg::OnSave() {
    ShowStatus(SetFlashUpdate() == kSuccess ? "Update Flash Success." : "Update Flash Failed!!!");
}

void CQHN5876_UtilityDlg::OnSysCommand(unsigned command) {
    switch (command & 0xFFF0u) {
        case kExportSettingsCommand:
            settingsFiles_.Export();
            return;
        case kApplySettingsCommand:
            // The pages show what the device held before: they read it again, as when first
            // shown, so that a group's "Set" does not write an old value back.
            if (settingsFiles_.Apply()) {
                for (TabPage* page : pages_) page->ReadAgain();
            }
            return;
        default:
            ShellDialog::OnSysCommand(command);
    }
}

void CQHN5876_UtilityDlg::ShowStatus(const std::string& text) {
    GetDlgItem(kStatusLineId).SetWindowText(text);
}

void CQHN5876_UtilityDlg::OnDestroy() {
    ShellDialog::OnDestroy();
    // The pages' windows still exist here; once the library is disconnected no callback of it
    // can reach them.
    Disconnect();
}

}  // namespace qhn::device_utility
