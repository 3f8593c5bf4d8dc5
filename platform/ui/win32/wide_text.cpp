#include "win32/wide_text.h"

namespace qhn::ui::win32 {

std::wstring windowsText(const detail::WindowText& text) {
    const std::u16string wide = text.wide();
    return std::wstring(wide.begin(), wide.end());
}

std::u16string utf16Of(const std::wstring& text) {
    return std::u16string(text.begin(), text.end());
}

std::wstring windowText(HWND window) {
    // One more character for the NUL that GetWindowTextW writes; the resize below drops it.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    const int length = GetWindowTextW(window, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    return text;
}

RECT textExtent(HWND control, const std::wstring& text, int width, bool wrap) {
    HDC dc = GetDC(control);
    const HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    RECT needed{0, 0, width, 0};
    // DT_CALCRECT draws nothing and writes the extent into needed, whose right edge is the
    // wrapping width on entry.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &needed,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    return needed;
}

std::wstring visibleText(std::wstring text) {
    // For a text of blanks only, the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    text.erase(text.find_last_not_of(L' ') + 1);
    return text;
}

}  // namespace qhn::ui::win32
