#pragma once

#include <windows.h>

#include <string>

namespace qhn::ui::win32 {

// The window's text as the window shows it.
std::wstring windowText(HWND window);

// The extent of text in the control's font, as DrawText gives it: on one line, or wrapped to
// width (ampersands count as characters).
RECT textExtent(HWND control, const std::wstring& text, int width, bool wrap);

// The part of a label's text that takes room a reader sees: without its trailing blanks.
std::wstring visibleText(std::wstring text);

}  // namespace qhn::ui::win32
