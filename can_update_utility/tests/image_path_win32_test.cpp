// The image's path from the real file dialog to the CAN library on Windows, in the run's ANSI
// code page (scripts/windows.sh runs this in 1252 and again in 1251): the library takes a narrow
// path in that code page, so it gets the name's bytes there and opens the image; a name the code
// page cannot hold gets a message and reaches the library not at all, rather than as a name with
// "?" or a look-alike letter in it.
#include <gtest/gtest.h>
#include <windows.h>
#undef GetWindowText  // the framework's own below, not the system's narrow one

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "can_update/can_image.h"
#include "can_update/can_update_sim_control.h"
#include "can_update_template.h"
#include "program_classes.h"
#include "ui_testing/test_backend_win32.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"

namespace qhn::can_utility::test {
namespace {

using ui::win32::Win32Backend;

constexpr int kMessageBoxText = 0xFFFF;
constexpr int kFileNameCombo = 0x47C;  // the file name field: Explorer style, or the older one
constexpr int kFileNameEdit = 0x480;

// The user: types the path into the file dialog and confirms it; reads and closes a message box.
struct User {
    HWND mainWindow = nullptr;
    std::wstring path;
    std::wstring message;
};
User* user = nullptr;

HWND systemDialog() {
    struct Search {
        HWND found = nullptr;
    } search;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM context) -> BOOL {
            wchar_t className[16] = {};
            GetClassNameW(window, className, 16);
            if (window == user->mainWindow || !IsWindowVisible(window) ||
                std::wstring(className) != L"#32770") {
                return TRUE;
            }
            reinterpret_cast<Search*>(context)->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void CALLBACK look(HWND, UINT, UINT_PTR, DWORD) {
    if (user->mainWindow == nullptr) return;  // the main window is not up yet
    HWND shown = systemDialog();
    if (shown == nullptr) return;
    HWND name = GetDlgItem(shown, kFileNameCombo);
    if (name == nullptr) name = GetDlgItem(shown, kFileNameEdit);
    if (name != nullptr) {
        SetWindowTextW(name, user->path.c_str());
    } else {
        user->message = ui::win32::windowText(GetDlgItem(shown, kMessageBoxText));
    }
    PostMessageW(shown, WM_COMMAND, IDOK, 0);
}

std::optional<std::string> loadedPath() {
    for (int32_t i = 0; i < CAN_Sim_CallCount(); ++i) {
        char call[512] = {};
        CAN_Sim_GetCall(i, call, sizeof call);
        const std::string text(call);
        const std::string start = "CAN_Update_LoadBinFile(\"";
        if (text.rfind(start, 0) == 0) {
            return text.substr(start.size(), text.find('"', start.size()) - start.size());
        }
    }
    return std::nullopt;
}

TEST(ImagePath, ReachesTheLibraryInTheAnsiCodePageOrNotAtAll) {
    const struct {
        std::wstring name;
        std::optional<std::string> in1252;  // the name's bytes in each code page, if it has them
        std::optional<std::string> in1251;
    } cases[] = {
        {L"Z\u00FCrich 30\u00B0.BIN", "Z\xFCrich 30\xB0.BIN", std::nullopt},
        {L"\u041C\u0430\u0448\u0438\u043D\u0430.BIN", std::nullopt, "\xCC\xE0\xF8\xE8\xED\xE0.BIN"},
    };
    if (GetACP() != 1252 && GetACP() != 1251) GTEST_SKIP() << "no names for code page " << GetACP();
    const std::string folder = ::testing::TempDir();  // ASCII here
    const std::vector<uint8_t> image =
        can_sim::encodeCanImage({"ZC264_5876", std::vector<uint8_t>(256, 0x5A)});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in1252.value_or(c.in1251.value_or("")));
        const std::wstring path = std::wstring(folder.begin(), folder.end()) + c.name;
        std::ofstream(std::filesystem::path(path), std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()),
                   static_cast<std::streamsize>(image.size()));
        const std::optional<std::string> bytes = GetACP() == 1252 ? c.in1252 : c.in1251;

        CAN_Sim_Reset();
        ui::win32::TestBackend backend;
        CQHN5876_CAN_Update_UtilityDlg dialog;
        User playing{nullptr, path, L""};
        std::string version;
        user = &playing;
        const UINT_PTR timer = SetTimer(nullptr, 0, 20, look);
        backend.runShown(dialog, [&] {
            playing.mainWindow = Win32Backend::windowOf(*dialog.core());
            SendMessageW(Win32Backend::controlWindowOf(*dialog.core(), kConnectButton), BM_CLICK, 0,
                         0);
            PostMessageW(Win32Backend::controlWindowOf(*dialog.core(), kLoadButton), BM_CLICK, 0,
                         0);
            EXPECT_TRUE(backend.runUntil([&] {
                return !dialog.GetDlgItem(kImagePathEdit).GetWindowText().empty() ||
                       !playing.message.empty();
            }));
            version = dialog.GetDlgItem(kImageVersionEdit).GetWindowText();
        });
        KillTimer(nullptr, timer);
        user = nullptr;
        std::filesystem::remove(std::filesystem::path(path));
        if (bytes) {
            EXPECT_EQ(loadedPath(), folder + *bytes);
            EXPECT_EQ(version, "ZC264_5876");
            EXPECT_EQ(playing.message, L"");
        } else {
            EXPECT_EQ(loadedPath(), std::nullopt);
            EXPECT_NE(playing.message.find(c.name), std::wstring::npos) << "the message names it";
        }
    }
}

}  // namespace
}  // namespace qhn::can_utility::test
