#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "control_state.h"
#include "ui/controls.h"
#include "win32/icons.h"

namespace qhn::ui::win32 {

// One control's window and what it last showed that the window cannot tell cheaply.
struct ControlView {
    HWND window = nullptr;
    std::vector<std::vector<std::string>> shownRows;  // list view rows as last shown
    IconHandle icon;
};

// Shows the changed aspects of a control's state in its window. typing: the user is typing
// into this control, so its selection is left as the window has it.
void showControl(ControlView& view, const detail::ControlState& state, int changes, bool typing);

// The four fields of an IP address control as the user left them; blank fields are empty.
IpAddressControl::Fields ipAddressFields(HWND control);

}  // namespace qhn::ui::win32
