#include "ui_testing/checks_win32.h"

#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

#include <fstream>

#include "dialog_core.h"
#include "win32/label_fit.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"
#include "win32/window_rect.h"

namespace qhn::ui::win32 {

namespace {

using detail::ControlState;

constexpr int kButtonPadding = 3;  // pixels a push button's caption keeps from each side
std::wstring withoutMnemonic(const std::wstring& text) {
    std::wstring plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

std::string describe(const ControlState& control) {
    return "control " + std::to_string(control.id()) + " \"" + control.text.narrow() + "\"";
}

void checkText(const ControlState& control, HWND window, std::vector<std::string>& faults) {
    const std::wstring text = visibleText(windowText(window));
    if (text.empty()) return;
    RECT area{};
    GetClientRect(window, &area);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    switch (control.kind()) {
        case ControlKind::Static: {
            // A label that wraps is measured as it breaks its lines, by its whole text: a
            // trailing blank that does not fit moves the last word to a line below. One that
            // does not wrap shows its line cut at the edge, where trailing blanks take no room.
            const bool wraps =
                (GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
            const RECT needed = textExtent(window, wraps ? windowText(window) : text, width, wraps);
            if (needed.right > width || needed.bottom > height) {
                faults.push_back(describe(control) + ": text needs " +
                                 std::to_string(needed.right) + "x" +
                                 std::to_string(needed.bottom) + ", has " + std::to_string(width) +
                                 "x" + std::to_string(height));
            }
            break;
        }
        case ControlKind::PushButton: {
            const RECT needed = textExtent(window, withoutMnemonic(text), width, false);
            if (needed.right + 2 * (kButtonPadding + GetSystemMetrics(SM_CXEDGE)) > width) {
                faults.push_back(describe(control) + ": button caption cut off");
            }
            break;
        }
        case ControlKind::CheckBox: {
            const RECT needed = textExtent(window, withoutMnemonic(text), width, false);
            if (checkBoxTextOffset() + needed.right > width) {
                faults.push_back(describe(control) + ": check box text cut off");
            }
            break;
        }
        case ControlKind::Edit: {
            // A field that does not scroll shows its whole text, in its formatting rectangle.
            if (control.has(Style::AutoHScroll)) break;
            RECT format{};
            SendMessageW(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
            const RECT needed = textExtent(window, text, 0, false);
            if (needed.right > format.right - format.left) {
                faults.push_back(describe(control) + ": text needs " +
                                 std::to_string(needed.right) + " px, has " +
                                 std::to_string(format.right - format.left));
            }
            break;
        }
        default:
            break;
    }
}

// Handles every message waiting, so the windows show what the last change made of them.
void drainMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The pixels of rect on the screen as a 24-bit bottom-up BMP file.
bool writeScreenRect(const RECT& rect, const std::string& path) {
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const int stride = (width * 3 + 3) & ~3;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    SelectObject(memory, previous);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    std::vector<char> pixels(static_cast<std::size_t>(stride) * height);
    const int rows = GetDIBits(memory, bitmap, 0, height, pixels.data(),
                               reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (rows != height) return false;
    BITMAPFILEHEADER head{};
    head.bfType = 0x4D42;  // "BM"
    head.bfOffBits = sizeof(head) + sizeof(info);
    head.bfSize = head.bfOffBits + static_cast<DWORD>(pixels.size());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(&head), sizeof(head));
    file.write(reinterpret_cast<const char*>(&info), sizeof(info));
    file.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    return static_cast<bool>(file);
}

}  // namespace

std::vector<std::string> layoutFaults(const CDialog& dialog, const std::set<std::string>& noRoom) {
    std::vector<std::string> faults;
    detail::DialogCore& core = *dialog.core();
    for (std::size_t i = 0; i < core.controls().size(); ++i) {
        const ControlState& control = core.controls()[i];
        HWND window = Win32Backend::controlWindowAt(core, i);
        if (window == nullptr) {
            faults.push_back(describe(control) + ": no window");
            continue;
        }
        if (control.visible && noRoom.count(control.text.narrow()) == 0)
            checkText(control, window, faults);
    }
    return faults;
}

std::vector<std::string> pagePlacementFaults(const CDialog& host, int tabsId, const CDialog& page) {
    HWND tabs = Win32Backend::controlWindowOf(*host.core(), tabsId);
    HWND pageWindow = Win32Backend::windowOf(*page.core());
    if (tabs == nullptr || pageWindow == nullptr) return {"no tab control or no page window"};
    std::vector<std::string> faults;
    if (!IsWindowVisible(pageWindow)) faults.push_back("the page is not shown");
    const RECT area = rectInParent(tabs);  // the page and the tab control share their parent
    const RECT placed = rectInParent(pageWindow);
    if (placed.left < area.left || placed.top < area.top || placed.right > area.right ||
        placed.bottom > area.bottom) {
        faults.push_back("the page reaches out of the tab control");
    }
    for (int i = 0; i < TabCtrl_GetItemCount(tabs); ++i) {
        RECT tab{};
        TabCtrl_GetItemRect(tabs, i, &tab);
        if (area.top + tab.bottom > placed.top) {
            faults.push_back("the page covers tab " + std::to_string(i));
        }
    }
    RECT client{};
    GetClientRect(pageWindow, &client);
    for (HWND control = GetWindow(pageWindow, GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const RECT rect = rectInParent(control);
        if (rect.left < 0 || rect.top < 0 || rect.right > client.right ||
            rect.bottom > client.bottom) {
            faults.push_back("control " + std::to_string(GetDlgCtrlID(control)) +
                             " cut off at the page's edge");
        }
    }
    return faults;
}

void selectTab(const CDialog& dialog, int tabsId, int index) {
    HWND window = Win32Backend::windowOf(*dialog.core());
    HWND tabs = GetDlgItem(window, tabsId);
    TabCtrl_SetCurSel(tabs, index);
    NMHDR changed{tabs, static_cast<UINT_PTR>(tabsId), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageW(window, WM_NOTIFY, static_cast<WPARAM>(tabsId),
                 reinterpret_cast<LPARAM>(&changed));
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    drainMessages();
}

bool saveScreenshot(const CDialog& dialog, const std::string& path) {
    HWND window = Win32Backend::windowOf(*dialog.core());
    RECT rect{};
    if (window == nullptr || !GetWindowRect(window, &rect)) return false;
    return writeScreenRect(rect, path);
}

}  // namespace qhn::ui::win32
