#include "win32/message_box.h"

#include "win32/wide_text.h"
#include "win32/window_rect.h"

namespace qhn::ui::win32 {

namespace {

// What a title bar holds beside its caption: the window's icon and three buttons, each about as
// wide as the bar is high (as a window manager draws them under Wine; Windows' own bar has fewer),
// and a margin on either side of the caption. Openbox's took 124 pixels beside the caption.
constexpr int kTitleBarSquares = 4;  // the icon and the three buttons
constexpr int kCaptionMargin = 32;   // pixels

// The hook of the box being shown on this thread, until the box has laid itself out.
thread_local HHOOK awaitingBox = nullptr;

// Widens the box to its caption's width, about its middle, and moves its contents along.
void keepCaptionWhole(HWND box) {
    RECT frame{};
    GetWindowRect(box, &frame);
    const int width = frame.right - frame.left;
    const int missing = captionWindowWidth(box, windowText(box)) - width;
    if (missing <= 0) return;
    const int shift = missing / 2;
    for (HWND child = GetWindow(box, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        const RECT rect = rectInParent(child);
        SetWindowPos(child, nullptr, rect.left + shift, rect.top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    SetWindowPos(box, nullptr, frame.left - shift, frame.top, width + missing,
                 frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The first dialog that ends its WM_INITDIALOG on the thread while the hook is in is the box:
// the system makes it before its loop handles any message, and lays it out there (Wine shows it
// even before that, so its activation comes too early).
LRESULT CALLBACK afterMessage(int code, WPARAM wParam, LPARAM lParam) {
    const HHOOK hook = awaitingBox;
    const LRESULT result = CallNextHookEx(hook, code, wParam, lParam);
    const auto& message = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code != HC_ACTION || hook == nullptr || message.message != WM_INITDIALOG) return result;
    wchar_t className[8]{};
    GetClassNameW(message.hwnd, className, 8);
    if (std::wstring(className) != L"#32770") return result;
    awaitingBox = nullptr;
    UnhookWindowsHookEx(hook);
    keepCaptionWhole(message.hwnd);
    return result;
}

}  // namespace

int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    // A box asked for while this one is up comes from its loop, once this one is laid out.
    awaitingBox =
        SetWindowsHookExW(WH_CALLWNDPROCRET, &afterMessage, nullptr, GetCurrentThreadId());
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), style);
    if (awaitingBox != nullptr) UnhookWindowsHookEx(awaitingBox);  // the box was never made
    awaitingBox = nullptr;
    return answer;
}

int captionWindowWidth(HWND window, const std::wstring& caption) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE text{};
    GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &text);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    DeleteObject(font);
    return text.cx + kTitleBarSquares * GetSystemMetrics(SM_CYCAPTION) + 2 * kCaptionMargin +
           2 * GetSystemMetrics(SM_CXDLGFRAME);
}

}  // namespace qhn::ui::win32
