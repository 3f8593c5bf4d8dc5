#pragma once

#include <windows.h>

#include <string>

namespace qhn::ui::win32 {

// MessageBoxW owned by owner, at least as wide as its caption needs: the system sizes a box to
// its text and buttons alone, so a short text cut its caption ("QH... lity"). The box grows
// about its middle and its contents move along, so they stay centred.
int showMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

// The width a top-level window needs to show caption whole in its title bar: the caption in the
// system's caption font, the title bar's icon and buttons, and the frame.
int captionWindowWidth(HWND window, const std::wstring& caption);

}  // namespace qhn::ui::win32
