// The Win32 backend through real windows: run under Wine (or Windows) with a display.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dialog_core.h"
#include "test_dialog.h"
#include "ui/controls.h"
#include "ui/wait_cursor.h"
// After the framework's headers: <windows.h> renames some calls to their narrow form.
#include "win32/control_view.h"
#include "win32/system_dialogs.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"
#include "win32/window_rect.h"

// Here these names are the framework's.
#undef GetWindowText
#undef SetWindowText
#undef MessageBox

#include <commctrl.h>

namespace qhn::ui {
namespace {

using testing::allKindsTemplate;
using testing::TestDialog;
using win32::rectInParent;
using win32::Win32Backend;

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

std::wstring listViewText(HWND list, int row, int column) {
    wchar_t buffer[64]{};
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = buffer;
    item.cchTextMax = 64;
    send(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::wstring comboItem(HWND combo, int index) {
    wchar_t buffer[64]{};
    send(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buffer));
    return buffer;
}

std::wstring tabCaption(HWND tabs, int index) {
    wchar_t buffer[64]{};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = buffer;
    item.cchTextMax = 64;
    send(tabs, TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

void clickAt(HWND window, const RECT& area) {
    const LPARAM at = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    send(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    send(window, WM_LBUTTONUP, 0, at);
}

void type(HWND window, const std::wstring& text) {
    for (wchar_t c : text) send(window, WM_CHAR, c, 1);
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

TEST_F(Win32BackendTest, ControlsShowTheDialogsStateAsItChanges) {
    TestDialog dialog(allKindsTemplate());
    dialog.onInit = [&] {
        dialog.GetDlgItem(1000).SetWindowText("typed");
        dialog.Item<Button>(1003).SetCheck(1);
        auto combo = dialog.Item<ComboBox>(1004);
        combo.AddString("COM1");
        combo.AddString("COM2");
        combo.SetCurSel(1);
        auto progress = dialog.Item<ProgressBar>(1005);
        progress.SetRange(0, 200);
        progress.SetPos(150);
        auto track = dialog.Item<TrackBar>(1006);
        track.SetRange(0, 10, true);
        track.SetPos(7);
        auto list = dialog.Item<ListView>(1007);
        list.InsertColumn(0, "Name", 80);
        list.InsertColumn(1, "Value", 60);
        list.InsertItem(0, "a");
        list.SetItemText(0, 1, "1");
        list.InsertItem(1, "b");
        list.SetItemText(1, 1, "2");
        auto lines = dialog.Item<ListBox>(1008);
        lines.AddString("one");
        lines.AddString("two");
        dialog.Item<IpAddressControl>(1009).SetFields({10, std::nullopt, 0, 255});
        auto tabs = dialog.Item<TabControl>(1010);
        tabs.InsertItem(0, "First");
        tabs.InsertItem(1, "Second");
        tabs.SetCurSel(1);
        dialog.GetDlgItem(1002).EnableWindow(false);
        dialog.GetDlgItem(1013).ShowWindow(false);
    };
    open(dialog);

    EXPECT_EQ(win32::windowText(item(dialog, 1000)), L"typed");
    EXPECT_EQ(send(item(dialog, 1003), BM_GETCHECK), BST_CHECKED);
    HWND combo = item(dialog, 1004);
    EXPECT_EQ(send(combo, CB_GETCOUNT), 2);
    EXPECT_EQ(comboItem(combo, 1), L"COM2");
    EXPECT_EQ(send(combo, CB_GETCURSEL), 1);
    EXPECT_EQ(win32::windowText(combo), L"COM2");
    EXPECT_EQ(send(item(dialog, 1005), PBM_GETPOS), 150);
    EXPECT_EQ(send(item(dialog, 1005), PBM_GETRANGE, FALSE), 200);
    EXPECT_EQ(send(item(dialog, 1006), TBM_GETPOS), 7);
    EXPECT_EQ(send(item(dialog, 1006), TBM_GETRANGEMAX), 10);
    HWND list = item(dialog, 1007);
    EXPECT_EQ(send(reinterpret_cast<HWND>(send(list, LVM_GETHEADER)), HDM_GETITEMCOUNT), 2);
    EXPECT_EQ(send(list, LVM_GETITEMCOUNT), 2);
    EXPECT_EQ(listViewText(list, 0, 1), L"1");
    EXPECT_EQ(listViewText(list, 1, 0), L"b");
    EXPECT_EQ(send(item(dialog, 1008), LB_GETCOUNT), 2);
    DWORD address = 0;
    EXPECT_EQ(send(item(dialog, 1009), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address)), 3)
        << "blank fields are not counted";
    EXPECT_EQ(win32::ipAddressFields(item(dialog, 1009)),
              (IpAddressControl::Fields{10, std::nullopt, 0, 255}));
    HWND tabs = item(dialog, 1010);
    EXPECT_EQ(send(tabs, TCM_GETITEMCOUNT), 2);
    EXPECT_EQ(tabCaption(tabs, 0), L"First");
    EXPECT_EQ(send(tabs, TCM_GETCURSEL), 1);
    // The tabs are where the program reads them, before and after it sets their height.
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
    EXPECT_FALSE(IsWindowEnabled(item(dialog, 1002)));
    EXPECT_TRUE(IsWindowEnabled(item(dialog, 1000)));
    EXPECT_FALSE(IsWindowVisible(item(dialog, 1013)));
    EXPECT_TRUE(IsWindowVisible(item(dialog, 1000)));

    // Later changes reach the windows too: rows removed in the middle, items cleared.
    dialog.Item<ListView>(1007).DeleteItem(0);
    EXPECT_EQ(send(list, LVM_GETITEMCOUNT), 1);
    EXPECT_EQ(listViewText(list, 0, 0), L"b");
    EXPECT_EQ(listViewText(list, 0, 1), L"2");
    dialog.Item<ComboBox>(1004).ResetContent();
    EXPECT_EQ(send(combo, CB_GETCOUNT), 0);
    EXPECT_EQ(win32::windowText(combo), L"");
    dialog.Item<IpAddressControl>(1009).ClearAddress();
    EXPECT_EQ(win32::ipAddressFields(item(dialog, 1009)), IpAddressControl::Fields{});
}

// The programs run with UTF-8 as their code page (as this test program does): the program's own
// texts and the device's show as on Linux, and what a person types reads back as the same
// characters.
TEST_F(Win32BackendTest, NonAsciiTextsShowAsOnLinuxAndReadBackUnchanged) {
    TestDialog dialog(allKindsTemplate());
    dialog.onInit = [&] {
        dialog.GetDlgItem(1000).SetWindowText("40\xC2\xB0");
        auto combo = dialog.Item<ComboBox>(1004);
        combo.AddString("35\u00B0C");
        combo.SetCurSel(0);
    };
    open(dialog);
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    EXPECT_EQ(win32::windowText(item(dialog, 1000)), L"40\u00B0");
    EXPECT_EQ(comboItem(item(dialog, 1004), 0), L"35\u00B0C");

    SetWindowTextW(item(dialog, 1000), L"Z\u00FCrich \u00B0");
    EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "Z\xC3\xBCrich \xC2\xB0");
    EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowTextW(), u"Z\u00FCrich \u00B0");
    dialog.DestroyWindow();
}

TEST_F(Win32BackendTest, UserInputThroughRealMessagesReachesTheHandlers) {
    TestDialog dialog(allKindsTemplate());
    std::vector<std::string> heard;
    const auto record = [&](int id, Notification what) {
        dialog.MapNotify(id, what, [&heard, id] { heard.push_back(std::to_string(id)); });
    };
    record(1002, Notification::Clicked);
    record(1003, Notification::Clicked);
    record(1000, Notification::TextChanged);
    record(1004, Notification::SelectionChanged);
    record(1004, Notification::TextChanged);
    record(1006, Notification::Scrolled);
    record(1008, Notification::SelectionChanged);
    record(1009, Notification::TextChanged);
    record(1010, Notification::SelectionChanged);
    dialog.onInit = [&] {
        dialog.Item<ComboBox>(1004).AddString("COM1");
        dialog.Item<ComboBox>(1004).AddString("COM2");
        dialog.Item<ListBox>(1008).AddString("one");
        dialog.Item<ListBox>(1008).AddString("two");
        dialog.Item<TabControl>(1010).InsertItem(0, "First");
        dialog.Item<TabControl>(1010).InsertItem(1, "Second");
    };
    open(dialog);

    send(item(dialog, 1002), BM_CLICK);
    EXPECT_EQ(heard, std::vector<std::string>{"1002"});

    send(item(dialog, 1003), BM_CLICK);
    EXPECT_EQ(dialog.Item<Button>(1003).GetCheck(), 1);
    EXPECT_EQ(send(item(dialog, 1003), BM_GETCHECK), BST_CHECKED);

    type(item(dialog, 1000), L"hi");
    EXPECT_EQ(dialog.GetDlgItem(1000).GetWindowText(), "hi");

    HWND combo = item(dialog, 1004);
    send(combo, CB_SETCURSEL, 1);
    send(windowOf(dialog), WM_COMMAND, MAKEWPARAM(1004, CBN_SELCHANGE),
         reinterpret_cast<LPARAM>(combo));
    EXPECT_EQ(dialog.Item<ComboBox>(1004).GetCurSel(), 1);
    EXPECT_EQ(dialog.GetDlgItem(1004).GetWindowText(), "COM2");
    HWND comboEdit = FindWindowExW(combo, nullptr, L"Edit", nullptr);
    ASSERT_NE(comboEdit, nullptr);
    SetWindowTextW(comboEdit, L"");
    type(comboEdit, L"x");
    EXPECT_EQ(dialog.GetDlgItem(1004).GetWindowText(), "x");
    EXPECT_EQ(dialog.Item<ComboBox>(1004).GetCurSel(), -1) << "typed text selects no item";

    send(item(dialog, 1006), WM_KEYDOWN, VK_RIGHT);
    EXPECT_EQ(dialog.Item<TrackBar>(1006).GetPos(), 1);

    HWND lines = item(dialog, 1008);
    RECT line{};
    send(lines, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&line));
    clickAt(lines, line);
    EXPECT_EQ(dialog.Item<ListBox>(1008).GetCurSel(), 1);

    HWND firstField = GetWindow(item(dialog, 1009), GW_CHILD);
    std::vector<HWND> fields;
    for (HWND field = firstField; field != nullptr; field = GetWindow(field, GW_HWNDNEXT)) {
        fields.push_back(field);
    }
    ASSERT_EQ(fields.size(), 4u);
    RECT leftmost{};
    HWND left = fields[0];
    for (HWND field : fields) {
        RECT rect{};
        GetWindowRect(field, &rect);
        if (field == fields[0] || rect.left < leftmost.left) {
            leftmost = rect;
            left = field;
        }
    }
    type(left, L"192");
    EXPECT_EQ(dialog.Item<IpAddressControl>(1009).GetFields()[0], 192);

    HWND tabs = item(dialog, 1010);
    RECT tab{};
    send(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&tab));
    clickAt(tabs, tab);
    EXPECT_EQ(dialog.Item<TabControl>(1010).GetCurSel(), 1);

    EXPECT_EQ(heard, (std::vector<std::string>{"1002", "1003", "1000", "1000", "1004", "1004",
                                               "1006", "1008", "1009", "1009", "1009", "1010"}));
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

TEST_F(Win32BackendTest, TimerFiresUntilEndDialogEndsDoModal) {
    TestDialog dialog(allKindsTemplate());
    int ticks = 0;
    dialog.onInit = [&] { dialog.SetTimer(1, 0); };
    dialog.onTimer = [&](int) {
        if (++ticks == 3) dialog.EndDialog(7);
    };
    EXPECT_EQ(dialog.DoModal(), 7);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog.IsWindow());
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

TEST_F(Win32BackendTest, CallFromAnotherThreadRunsOnTheUiThread) {
    TestDialog dialog(allKindsTemplate());
    const std::thread::id uiThread = std::this_thread::get_id();
    std::thread::id ranOn;
    std::wstring shown;
    std::thread worker;
    dialog.onInit = [&] { dialog.SetTimer(1, 0); };
    dialog.onTimer = [&](int id) {
        dialog.KillTimer(id);
        worker = std::thread([&] {
            dialog.GetDlgItem(1000).SetWindowText("from the worker");
            dialog.core()->call(0, [&] {
                ranOn = std::this_thread::get_id();
                shown = win32::windowText(item(dialog, 1000));
                return 0;
            });
            dialog.EndDialog(5);
        });
    };
    EXPECT_EQ(dialog.DoModal(), 5);
    worker.join();
    EXPECT_EQ(ranOn, uiThread);
    EXPECT_EQ(shown, L"from the worker");
}

TEST_F(Win32BackendTest, PostedCallsRunInTheModalLoopAndInsideAMessageBox) {
    TestDialog dialog(allKindsTemplate());
    std::vector<std::string> order;
    int answer = 0;
    // Closes the message box once it is up; posts itself again until then.
    std::function<void()> closeBox = [&] {
        HWND box = FindWindowW(L"#32770", L"Posted call test");
        if (box == nullptr) {
            dialog.PostCall(closeBox);
            return;
        }
        order.push_back("in the box");
        send(box, WM_COMMAND, IDOK);
    };
    dialog.onInit = [&] {
        dialog.PostCall([&] {
            order.push_back("posted");
            dialog.SetTimer(1, 0);
        });
        order.push_back("init");
    };
    dialog.onTimer = [&](int id) {
        dialog.KillTimer(id);
        dialog.PostCall(closeBox);
        answer = dialog.MessageBox("Waiting for a posted call", "Posted call test",
                                   MessageBoxType::OkCancel);
        dialog.EndDialog(3);
    };
    EXPECT_EQ(dialog.DoModal(), 3);
    EXPECT_EQ(order, (std::vector<std::string>{"init", "posted", "in the box"}));
    EXPECT_EQ(answer, kIdOk);
}

TEST_F(Win32BackendTest, MessageBoxAskedOnAnotherThreadIsShownByTheUiThread) {
    TestDialog dialog(allKindsTemplate());
    std::thread worker;
    std::atomic<int> answer{-1};
    bool boxOnUiThread = false;
    dialog.onInit = [&] {
        worker = std::thread([&] {
            answer = dialog.MessageBox("Asked by a worker", "Worker box", MessageBoxType::YesNo);
        });
        dialog.SetTimer(1, 10);
    };
    // The dialog's timer keeps ticking in the box's loop; it answers the box once it is up.
    dialog.onTimer = [&](int id) {
        HWND box = FindWindowW(L"#32770", L"Worker box");
        if (box == nullptr) return;
        dialog.KillTimer(id);
        boxOnUiThread = GetWindowThreadProcessId(box, nullptr) == GetCurrentThreadId();
        send(box, WM_COMMAND, IDNO);
        dialog.PostCall([&] { dialog.EndDialog(kIdOk); });
    };
    EXPECT_EQ(dialog.DoModal(), kIdOk);
    worker.join();
    EXPECT_TRUE(boxOnUiThread);
    EXPECT_EQ(answer, kIdNo);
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

TEST_F(Win32BackendTest, ModalLoopHandsKeysToTheDialogManager) {
    TestDialog dialog(allKindsTemplate());
    int defaultClicks = 0;
    dialog.MapClick(1013, [&] { ++defaultClicks; });
    dialog.onInit = [&] { dialog.SetTimer(1, 0); };
    dialog.onTimer = [&](int id) {
        dialog.KillTimer(id);
        HWND edit = item(dialog, 1000);
        PostMessageW(edit, WM_KEYDOWN, VK_RETURN, 1);  // Enter clicks the default button
        PostMessageW(edit, WM_KEYDOWN, VK_ESCAPE, 1);  // Escape cancels
    };
    EXPECT_EQ(dialog.DoModal(), kIdCancel);
    EXPECT_EQ(defaultClicks, 1);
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
