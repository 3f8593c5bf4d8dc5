// The MCU update in the window on Windows (or under Wine): the QHN6958 MCU update utility's
// dialog on the Win32 backend against the bootloader simulator on COM5, driven as a user drives
// it: "..." opens the file dialog, the image's name is typed there and confirmed, the check box
// ticked, "Update" clicked and the closing message answered. The simulator's --transfer-report
// measures the transfer (first block write to reboot acknowledged) and its wire floor; this
// program prints the closing message on standard error and fails when it is not the one of a
// finished update.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench_image.h"
#include "mcu_update_utility/mcu_update_template.h"
#include "mcu_update_utility/program_classes.h"
#include "text/system_code_page.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"

namespace {

using qhn::mcu_utility::CQHN6958_MCU_Update_UtilityDlg;
using qhn::ui::win32::Win32Backend;

// How often the user looks at the screen: often while setting up, rarely while the update runs,
// so that looking costs the measured transfer next to nothing.
constexpr UINT kUserPollMs = 5;
constexpr UINT kAwaitEndPollMs = 100;

// The ids the system's dialogs give their controls: a message box's text, and the file name
// field of the file-open dialog (a combo box in the Explorer style, an edit in the older one).
constexpr int kMessageBoxText = 0xFFFF;
constexpr int kFileNameCombo = 0x47C;
constexpr int kFileNameEdit = 0x480;

struct User {
    CQHN6958_MCU_Update_UtilityDlg& dialog;
    std::wstring imagePath;
    enum class Act { kBrowse, kPickFile, kUpdate, kAwaitEnd } act = Act::kBrowse;
    std::string closingMessage;
    UINT_PTR timer = 0;
};
User* user = nullptr;  // the thread timer's callback has no context of its own

// A system dialog (message box or file dialog) the UI thread shows above the main window.
HWND systemDialog(HWND mainWindow) {
    struct Search {
        HWND mainWindow;
        HWND found;
    } search{mainWindow, nullptr};
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM context) -> BOOL {
            auto& looking = *reinterpret_cast<Search*>(context);
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (window == looking.mainWindow || !IsWindowVisible(window) ||
                std::wstring(className) != L"#32770") {
                return TRUE;
            }
            looking.found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND fileNameField(HWND dialog) {
    HWND field = GetDlgItem(dialog, kFileNameCombo);
    return field != nullptr ? field : GetDlgItem(dialog, kFileNameEdit);
}

HWND control(int id) { return Win32Backend::controlWindowOf(*user->dialog.core(), id); }

bool enabled(int id) { return control(id) != nullptr && IsWindowEnabled(control(id)); }

void click(int id) { PostMessageW(control(id), BM_CLICK, 0, 0); }

void CALLBACK look(HWND, UINT, UINT_PTR, DWORD) {
    if (HWND shown = systemDialog(Win32Backend::windowOf(*user->dialog.core()))) {
        if (HWND name = fileNameField(shown)) {
            SetWindowTextW(name, user->imagePath.c_str());
            user->act = User::Act::kUpdate;
        } else {
            user->closingMessage = qhn::text::narrowOfWide(qhn::ui::win32::utf16Of(
                qhn::ui::win32::windowText(GetDlgItem(shown, kMessageBoxText))));
            user->dialog.EndDialog(qhn::ui::kIdOk);
        }
        PostMessageW(shown, WM_COMMAND, IDOK, 0);
    } else if (user->act == User::Act::kBrowse && enabled(qhn::mcu_utility::kBrowseButton)) {
        click(qhn::mcu_utility::kBrowseButton);
        user->act = User::Act::kPickFile;
    } else if (user->act == User::Act::kUpdate && enabled(qhn::mcu_utility::kUpdateButton)) {
        click(qhn::mcu_utility::kCheckBox);
        click(qhn::mcu_utility::kUpdateButton);
        user->act = User::Act::kAwaitEnd;
        KillTimer(nullptr, user->timer);
        user->timer = SetTimer(nullptr, 0, kAwaitEndPollMs, &look);
    }
}

}  // namespace

int main() {
    std::error_code error;
    const std::filesystem::path imagePath =
        std::filesystem::temp_directory_path(error) / "QHN6958_MCU_window_bench.BIN";
    if (error || !qhn::bench::writeBenchImage(imagePath)) {
        std::fprintf(stderr, "benchmark: cannot write the image\n");
        return 1;
    }
    Win32Backend backend;
    CQHN6958_MCU_Update_UtilityDlg dialog;
    User driving{dialog, imagePath.wstring(), User::Act::kBrowse, std::string(), 0};
    user = &driving;
    driving.timer = SetTimer(nullptr, 0, kUserPollMs, &look);
    dialog.DoModal();
    KillTimer(nullptr, driving.timer);
    std::filesystem::remove(imagePath, error);

    std::fprintf(stderr,
                 "MCU update in the window (Win32): %u KiB application area, closing "
                 "message \"%s\"\n",
                 qhn::bench::kBenchApplicationKib, driving.closingMessage.c_str());
    return driving.closingMessage.rfind("Update finished", 0) == 0 ? 0 : 1;
}
