// The Win32 backend through real windows: run under Wine (or Windows) with a display.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dialog_core.h"
#include "test_dialog.h"
#include "ui/application.h"
#include "ui/controls.h"
#include "ui/wait_cursor.h"
// After the framework's headers: <windows.h> renames some calls to their narrow form.
#include "win32/message_box.h"
#include "win32/system_dialogs.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"
#include "win32/window_rect.h"

// Here these names are the framework's.
#undef GetWindowText
#undef SetWindowText
#undef MessageBox

#include <commctrl.h>
#include <dlgs.h>

#include <optional>
#include <thread>

namespace qhn::ui {
namespace {

using testing::allKindsTemplate;
using testing::TestDialog;
using win32::rectInParent;
using win32::Win32Backend;

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

class Win32BackendTest : public ::testing::Test {
  protected:
    static HWND windowOf(const CDialog& dialog) { return Win32Backend::windowOf(*dialog.core()); }
    static HWND item(const CDialog& dialog, int id) { return GetDlgItem(windowOf(dialog), id); }
    // Makes the dialog's window and shows it, without a modal loop.
    static void open(CDialog& dialog) {
        dialog.core()->create(nullptr, 0, false);
        dialog.core()->setVisible(true);
    }

    Win32Backend backend;
};

// What the control windows tell beyond what every backend shows (the backend suite): the tabs
// stand where the program reads them, before and after it sets their height, and the address
// control counts only the fields that are not blank.
TEST_F(Win32BackendTest, TabsStandWhereTheProgramReadsThemAndBlankAddressFieldsAreNotCounted) {
    TestDialog dialog(allKindsTemplate());
    dialog.onInit = [&] {
        dialog.Item<IpAddressControl>(1009).SetFields({10, std::nullopt, 0, 255});
        auto tabs = dialog.Item<TabControl>(1010);
        tabs.InsertItem(0, "First");
        tabs.InsertItem(1, "Second");
        tabs.SetCurSel(1);
    };
    open(dialog);

    DWORD address = 0;
    EXPECT_EQ(send(item(dialog, 1009), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)), 3)
        << "blank fields are not counted";
    HWND tabs = item(dialog, 1010);
    for (int height : {0, 30}) {
        if (height != 0) dialog.Item<TabControl>(1010).SetItemSize({0, height});
        for (int index : {0, 1}) {
            RECT tab{};
            send(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&tab));
            EXPECT_EQ(dialog.Item<TabControl>(1010).GetItemRect(index),
                      (Rect{tab.left, tab.top, tab.right, tab.bottom}))
                << "tab " << index << ", height " << height;
        }
        EXPECT_EQ(send(tabs, TCM_GETCURSEL), 1) << "height " << height;
    }
}

TEST_F(Win32BackendTest, DialogUnitsBecomeThePixelsOfTheDialogManager) {
    TestDialog dialog(allKindsTemplate());
    open(dialog);
    HWND window = windowOf(dialog);
    const DialogTemplate& source = dialog.Template();
    RECT client{0, 0, source.width, source.height};
    MapDialogRect(window, &client);
    RECT shown{};
    GetClientRect(window, &shown);
    EXPECT_EQ(shown.right, client.right);
    EXPECT_EQ(shown.bottom, client.bottom);
    EXPECT_EQ(dialog.GetClientRect(), (Rect{0, 0, client.right, client.bottom}));

    std::size_t index = 0;
    for (HWND control = GetWindow(window, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT), ++index) {
        ASSERT_LT(index, source.controls.size());
        const ControlTemplate& entry = source.controls[index];
        SCOPED_TRACE("control " + std::to_string(index));
        // The dialog manager maps the position and the size, each on its own.
        RECT position{entry.x, entry.y, entry.width, entry.height};
        MapDialogRect(window, &position);
        const RECT actual = rectInParent(control);
        EXPECT_EQ(actual.left, position.left);
        EXPECT_EQ(actual.top, position.top);
        if (entry.kind != ControlKind::Icon) {  // an icon control takes its picture's size
            EXPECT_EQ(actual.right - actual.left, position.right);
        }
        // A combo box's template height is its dropped list's; a list box shows whole lines.
        const bool ownHeight = entry.kind == ControlKind::ComboBox ||
                               entry.kind == ControlKind::ListBox ||
                               entry.kind == ControlKind::Icon;
        if (!ownHeight) {
            EXPECT_EQ(actual.bottom - actual.top, position.bottom);
        }
        if (entry.id != -1) {
            EXPECT_EQ(dialog.GetDlgItem(entry.id).GetWindowRect(),
                      (Rect{actual.left, actual.top, actual.right, actual.bottom}));
        }
    }
    EXPECT_EQ(index, source.controls.size());
}

TEST_F(Win32BackendTest, ChildPageShowsInsideTheTabControl) {
    TestDialog dialog(allKindsTemplate());
    const DialogTemplate pageTemplate{300,
                                      "",
                                      150,
                                      20,
                                      "MS Shell Dlg",
                                      8,
                                      DialogStyle::Child | DialogStyle::Visible,
                                      {{2000, ControlKind::Static, "On the page", 4, 4, 80, 8}}};
    TestDialog page(pageTemplate, &dialog);
    open(dialog);
    ASSERT_TRUE(page.Create(dialog, 1010));
    const Rect area{4, 24, 204, 54};
    page.MoveWindow(area);

    HWND pageWindow = windowOf(page);
    HWND tabs = item(dialog, 1010);
    EXPECT_EQ(GetParent(pageWindow), windowOf(dialog));
    EXPECT_TRUE(IsWindowVisible(pageWindow));
    const RECT host = rectInParent(tabs);
    const RECT placed = rectInParent(pageWindow);
    EXPECT_EQ(placed.left, host.left + area.left);
    EXPECT_EQ(placed.top, host.top + area.top);
    EXPECT_EQ(placed.right, host.left + area.right);
    EXPECT_EQ(placed.bottom, host.top + area.bottom);
    // The page, not the tab control under it, is what a click there reaches.
    const POINT inside{placed.left + 2, placed.top + 2};
    EXPECT_EQ(ChildWindowFromPointEx(windowOf(dialog), inside, CWP_SKIPINVISIBLE), pageWindow);
    EXPECT_EQ(win32::windowText(GetDlgItem(pageWindow, 2000)), L"On the page");
}

// A timer of period 0 steps at every idle turn of the modal loop, not at the system's 10 ms
// minimum: 500 steps end the dialog long before a 2 s timer fires (at 10 ms a step they take
// 5 s). The other timer of period 0 keeps its turn beside it.
TEST_F(Win32BackendTest, ZeroPeriodTimerStepsAtEveryIdleTurn) {
    TestDialog dialog(allKindsTemplate());
    int steps = 0;
    int otherSteps = 0;
    dialog.onInit = [&] {
        dialog.SetTimer(1, 0);
        dialog.SetTimer(2, 0);
        dialog.SetTimer(3, 2000);
    };
    dialog.onTimer = [&](int id) {
        if (id == 1 && ++steps == 500) dialog.EndDialog(1);
        if (id == 2) ++otherSteps;
        if (id == 3) dialog.EndDialog(3);
    };
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(steps, 500);
    EXPECT_GE(otherSteps, 499);
}

// Input and painting that come while a timer of period 0 steps are served before its next
// step: Enter posted in step 3 clicks the default button before step 4, a repaint asked for in
// step 5 paints before step 6, and Escape posted in step 8 ends the dialog with no step after.
TEST_F(Win32BackendTest, ZeroPeriodTimerServesInputAndPaintingBetweenSteps) {
    TestDialog dialog(allKindsTemplate());
    int steps = 0;
    int clickedInStep = 0;
    int paintedInStep = 0;
    dialog.MapClick(1013, [&] { clickedInStep = steps; });
    dialog.onPaint = [&](PaintContext&) { paintedInStep = steps; };
    dialog.onInit = [&] { dialog.SetTimer(1, 0); };
    dialog.onTimer = [&](int) {
        ++steps;
        HWND edit = item(dialog, 1000);
        if (steps == 3) PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);
        if (steps == 5) {
            paintedInStep = 0;
            InvalidateRect(windowOf(dialog), nullptr, TRUE);
        }
        if (steps == 8) PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);
    };
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(clickedInStep, 3);
    EXPECT_EQ(paintedInStep, 5);
    EXPECT_EQ(steps, 8);
}

TEST_F(Win32BackendTest, SystemMenuHoldsTheAboutEntryAndReportsCommands) {
    TestDialog dialog(allKindsTemplate());
    std::wstring entry;
    dialog.onInit = [&] {
        SystemMenu* menu = dialog.GetSystemMenu();
        ASSERT_NE(menu, nullptr);
        menu->AppendSeparator();
        menu->AppendItem(16, "&About ...");
        dialog.SetTimer(1, 0);
    };
    dialog.onTimer = [&](int id) {
        dialog.KillTimer(id);
        HWND window = windowOf(dialog);
        wchar_t text[64]{};
        GetMenuStringW(GetSystemMenu(window, FALSE), 16, text, 64, MF_BYCOMMAND);
        entry = text;
        send(window, WM_SYSCOMMAND, 16);
        send(window, WM_SYSCOMMAND, SC_CLOSE);  // the close box cancels
    };
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(entry, L"&About ...");
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"init", "timer 1", "syscommand 16",
                                                      "syscommand 61536", "cancel", "destroy"}));
}

// What the system posts for an F1 key press (WM_KEYF1, which the headers leave out); the window's
// default handling turns it into WM_HELP.
constexpr UINT kKeyF1 = 0x004D;

TEST_F(Win32BackendTest, ModalLoopHandsKeysToTheDialogManager) {
    TestDialog dialog(allKindsTemplate());
    int defaultClicks = 0;
    int helps = 0;
    dialog.MapClick(1013, [&] { ++defaultClicks; });
    dialog.MapClick(kIdHelp, [&] { ++helps; });
    dialog.onInit = [&] { dialog.SetTimer(1, 0); };
    dialog.onTimer = [&](int id) {
        dialog.KillTimer(id);
        HWND edit = item(dialog, 1000);
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);  // Enter clicks the default button
        PostMessageW(edit, kKeyF1, 0, 0);              // F1 asks for help
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);  // Escape cancels
    };
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(defaultClicks, 1);
    EXPECT_EQ(helps, 1);
    EXPECT_EQ(dialog.calls, (std::vector<std::string>{"init", "timer 1", "cancel", "destroy"}));
}

TEST_F(Win32BackendTest, DialogWithoutParentBelongsToTheMainWindowAndDisablesIt) {
    TestDialog main(allKindsTemplate());
    SetMainWindow(&main);
    bool ownedByMain = false;
    bool mainDisabled = false;
    bool mainEnabledAfter = false;
    main.onInit = [&] { main.SetTimer(1, 0); };
    main.onTimer = [&](int id) {
        main.KillTimer(id);
        TestDialog about(allKindsTemplate());
        about.onInit = [&] { about.SetTimer(2, 0); };
        about.onTimer = [&](int aboutTimer) {
            about.KillTimer(aboutTimer);
            ownedByMain = GetWindow(windowOf(about), GW_OWNER) == windowOf(main);
            mainDisabled = IsWindowEnabled(windowOf(main)) == FALSE;
            about.EndDialog(kIdOk);
        };
        about.DoModal();
        mainEnabledAfter = IsWindowEnabled(windowOf(main)) != FALSE;
        main.EndDialog(kIdOk);
    };
    EXPECT_EQ(main.DoModal(), kIdOk);
    SetMainWindow(nullptr);
    EXPECT_TRUE(ownedByMain);
    EXPECT_TRUE(mainDisabled);
    EXPECT_TRUE(mainEnabledAfter);
}

// The messages a control's window receives while it is watched, counted by message.
class MessagesSeen {
  public:
    explicit MessagesSeen(HWND window) : window_(window) {
        SetWindowSubclass(window_, &count, 1, reinterpret_cast<DWORD_PTR>(this));
    }
    ~MessagesSeen() { RemoveWindowSubclass(window_, &count, 1); }
    MessagesSeen(const MessagesSeen&) = delete;
    MessagesSeen& operator=(const MessagesSeen&) = delete;

    int operator[](UINT message) const {
        const auto it = seen_.find(message);
        return it == seen_.end() ? 0 : it->second;
    }

  private:
    static LRESULT CALLBACK count(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                  DWORD_PTR self) {
        ++reinterpret_cast<MessagesSeen*>(self)->seen_[message];
        return DefSubclassProc(window, message, wParam, lParam);
    }

    HWND window_;
    std::map<UINT, int> seen_;
};

// A bar set to the position it shows gets nothing and is not painted (under Wine every paint,
// even of nothing, is a trip to its server, which an update paid between every two blocks); a
// new position goes without the range it shows and is painted at once, with no loop running.
TEST_F(Win32BackendTest, BarGetsOnlyWhatItDoesNotShowAndPaintsItAtOnce) {
    TestDialog dialog(allKindsTemplate());
    ProgressBar bar = dialog.Item<ProgressBar>(1005);
    dialog.onInit = [&] {
        bar.SetRange(0, 100);
        bar.SetPos(40);
    };
    open(dialog);
    RedrawWindow(windowOf(dialog), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    const MessagesSeen seen(item(dialog, 1005));

    bar.SetPos(40);
    EXPECT_EQ(seen[PBM_SETPOS], 0);
    EXPECT_EQ(seen[PBM_SETRANGE32], 0);
    EXPECT_EQ(seen[WM_PAINT], 0);

    bar.SetPos(41);
    EXPECT_EQ(seen[PBM_SETPOS], 1);
    EXPECT_EQ(seen[PBM_SETRANGE32], 0);
    EXPECT_GE(seen[WM_PAINT], 1);
    EXPECT_EQ(send(item(dialog, 1005), PBM_GETPOS), 41);
}

TEST_F(Win32BackendTest, IconsBecomeWindowIconsAndPaintingReachesOnPaint) {
    auto picture = std::make_shared<Icon>();
    picture->width = 32;
    picture->height = 32;
    picture->argb.assign(32 * 32, 0xFF2060C0u);
    TestDialog dialog(allKindsTemplate());
    int paints = 0;
    dialog.onPaint = [&](PaintContext& context) {
        ++paints;
        context.EraseIconBackground();
        context.DrawIcon(0, 0, *picture);
    };
    dialog.onInit = [&] {
        dialog.SetIcon(picture, true);
        dialog.Item<IconControl>(1012).SetIcon(picture);
    };
    open(dialog);

    const auto iconSize = [](HICON icon) {
        ICONINFO info{};
        if (icon == nullptr || !GetIconInfo(icon, &info)) return SIZE{};
        BITMAP bitmap{};
        GetObjectW(info.hbmColor, sizeof(bitmap), &bitmap);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        return SIZE{bitmap.bmWidth, bitmap.bmHeight};
    };
    const auto big = reinterpret_cast<HICON>(send(windowOf(dialog), WM_GETICON, ICON_BIG));
    EXPECT_EQ(iconSize(big).cx, 32);
    const auto shown = reinterpret_cast<HICON>(send(item(dialog, 1012), STM_GETICON));
    EXPECT_EQ(iconSize(shown).cy, 32);

    RedrawWindow(windowOf(dialog), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_GE(paints, 1);
}

TEST_F(Win32BackendTest, BusyWorkShowsTheWaitCursorOverTheDialog) {
    TestDialog dialog(allKindsTemplate());
    open(dialog);
    HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
    const auto cursorOver = [&](HWND control) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        send(control, WM_SETCURSOR, reinterpret_cast<WPARAM>(control),
             MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    {
        const CWaitCursor outer;
        const CWaitCursor inner;
        EXPECT_EQ(GetCursor(), wait);
        EXPECT_EQ(cursorOver(item(dialog, 1000)), wait) << "the pointer moving keeps it";
    }
    EXPECT_NE(cursorOver(item(dialog, 1000)), wait);
}

// What a message box of the test's dialog looked like, seen from within its loop.
struct BoxSeen {
    HWND owner = nullptr;
    std::wstring caption;
    int width = 0;
    int captionNeeds = 0;
    int buttonMiddle = 0;  // of the OK button, in the box's client area
    int clientMiddle = 0;
};
BoxSeen* boxSeen = nullptr;

// Looks for the box among the thread's windows; notes it and presses its OK button.
void CALLBACK lookForBox(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM) -> BOOL {
            if (!IsWindowVisible(window) || GetWindow(window, GW_OWNER) != boxSeen->owner) {
                return TRUE;
            }
            HWND ok = GetDlgItem(window, IDOK);
            if (ok == nullptr) return TRUE;
            boxSeen->caption = win32::windowText(window);
            RECT frame{};
            GetWindowRect(window, &frame);
            boxSeen->width = frame.right - frame.left;
            boxSeen->captionNeeds = win32::captionWindowWidth(window, boxSeen->caption);
            const RECT button = rectInParent(ok);
            boxSeen->buttonMiddle = (button.left + button.right) / 2;
            RECT client{};
            GetClientRect(window, &client);
            boxSeen->clientMiddle = client.right / 2;
            SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                         reinterpret_cast<LPARAM>(ok));
            return FALSE;
        },
        0);
}

TEST_F(Win32BackendTest, AMessageBoxIsWideEnoughForItsCaptionWithItsContentsCentred) {
    SetAppTitle("QHN6958_CAN_Update_Utility");
    TestDialog dialog(allKindsTemplate());
    open(dialog);
    BoxSeen seen;
    seen.owner = windowOf(dialog);
    boxSeen = &seen;
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, &lookForBox);
    EXPECT_EQ(dialog.MessageBox("OK."), kIdOk);
    KillTimer(nullptr, timer);
    boxSeen = nullptr;
    SetAppTitle("");
    EXPECT_EQ(seen.caption, L"QHN6958_CAN_Update_Utility");
    EXPECT_GE(seen.width, seen.captionNeeds) << "the caption is not cut";
    // The system centres the button in the box's frame, a few pixels off its client area's middle.
    EXPECT_NEAR(seen.buttonMiddle, seen.clientMiddle, 4) << "the button stays in the middle";
}

TEST(Win32SystemDialogs, FileFilterBecomesAListOfNulTerminatedStrings) {
    using namespace std::string_literals;
    const std::pair<std::string, std::wstring> cases[] = {
        {"BIN Files (*.BIN)|*.BIN", L"BIN Files (*.BIN)\0*.BIN\0\0"s},
        {"BIN Files (*.BIN)|*.BIN|All Files (*.*)|*.*||",
         L"BIN Files (*.BIN)\0*.BIN\0All Files (*.*)\0*.*\0\0"s},
        {"Images|*.bin;*.hex", L"Images\0*.bin;*.hex\0\0"s},
    };
    for (const auto& [filter, expected] : cases) {
        EXPECT_EQ(win32::fileDialogFilter(filter), expected) << filter;
    }
}

// Types name into the file dialog the dialog owns once it is open, and presses Save.
std::thread typeIntoFileDialog(HWND owner, std::wstring name) {
    return std::thread([owner, name] {
        for (int attempt = 0; attempt < 3000; ++attempt) {
            HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr);
            for (; box != nullptr; box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
                if (GetWindow(box, GW_OWNER) == owner && IsWindowVisible(box)) break;
            }
            if (box != nullptr) {
                // The name field: the combo box of the explorer style, or the plain edit.
                HWND field = GetDlgItem(box, cmb13);
                if (field == nullptr) field = GetDlgItem(box, edt1);
                SetWindowTextW(field, name.c_str());
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(10);
        }
    });
}

TEST_F(Win32BackendTest, ANameSavedWithoutExtensionGetsTheFilters) {
    char folder[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
    const std::string typed =
        std::string(folder) + "qhn_fleet_" + std::to_string(GetCurrentProcessId());
    TestDialog dialog(allKindsTemplate());
    open(dialog);
    std::thread user =
        typeIntoFileDialog(windowOf(dialog), std::wstring(typed.begin(), typed.end()));
    const std::optional<std::string> chosen =
        dialog.SaveFileDialog("Settings profiles (*.ini)|*.ini|All files (*.*)|*.*");
    user.join();
    EXPECT_EQ(chosen, std::optional<std::string>(typed + ".ini"));  // an ASCII path
}

TEST(Win32SystemDialogs, MessageBoxButtonsAndAnswers) {
    EXPECT_EQ(win32::messageBoxStyle(MessageBoxType::Ok), static_cast<UINT>(MB_OK));
    EXPECT_EQ(win32::messageBoxStyle(MessageBoxType::OkCancel), static_cast<UINT>(MB_OKCANCEL));
    EXPECT_EQ(win32::messageBoxStyle(MessageBoxType::YesNo), static_cast<UINT>(MB_YESNO));
    // The answers of the system's box are the framework's results.
    EXPECT_EQ(IDOK, kIdOk);
    EXPECT_EQ(IDCANCEL, kIdCancel);
    EXPECT_EQ(IDYES, kIdYes);
    EXPECT_EQ(IDNO, kIdNo);
}

}  // namespace
}  // namespace qhn::ui
