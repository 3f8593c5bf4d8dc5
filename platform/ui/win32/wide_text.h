#pragma once

#include <windows.h>

#include <string>

#include "window_text.h"

namespace qhn::ui::win32 {

// A text as the window system's calls take it: a narrow text through the system code page.
std::wstring windowsText(const detail::WindowText& text);
// A wide text the window system gave, as the framework keeps it.
std::u16string utf16Of(const std::wstring& text);

// The window's text as the window shows it.
std::wstring windowText(HWND window);

// The extent of text in the control's font, as DrawText gives it: on one line, or wrapped to
// width (ampersands count as characters).
RECT textExtent(HWND control, const std::wstring& text, int width, bool wrap);

// The part of a label's text that takes room a reader sees: without its trailing blanks.
std::wstring visibleText(std::wstring text);

}  // namespace qhn::ui::win32
