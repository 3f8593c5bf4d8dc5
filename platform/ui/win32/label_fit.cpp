#include "win32/label_fit.h"

#include <algorithm>
#include <string>

#include "win32/wide_text.h"
#include "win32/window_rect.h"

namespace qhn::ui::win32 {

namespace {

using detail::ControlState;

constexpr LONG kFrameGap = 2;  // pixels a text keeps inside a group box's frame line

bool sharesRow(const RECT& a, const RECT& b) { return a.top < b.bottom && b.top < a.bottom; }

bool contains(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && inner.right <= outer.right && outer.top <= inner.top &&
           inner.bottom <= outer.bottom;
}

// How far the label may reach to the left and to the right: the nearest edges of the other
// controls on its row, inside the frame of the group box around it, or the dialog's edges.
std::pair<LONG, LONG> freeSpan(std::size_t index, const std::vector<HWND>& windows,
                               const std::vector<ControlState>& controls) {
    const RECT label = rectInParent(windows[index]);
    RECT client{};
    GetClientRect(GetParent(windows[index]), &client);
    LONG left = client.left;
    LONG right = client.right;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        if (i == index) continue;
        const RECT other = rectInParent(windows[i]);
        if (controls[i].kind() == ControlKind::GroupBox) {
            if (!contains(other, label)) continue;
            left = std::max(left, other.left + kFrameGap);
            right = std::min(right, other.right - kFrameGap);
        } else if (sharesRow(label, other)) {
            if (other.left >= label.right) right = std::min(right, other.left);
            if (other.right <= label.left) left = std::max(left, other.right);
        }
    }
    return {left, right};
}

void fit(std::size_t index, const std::vector<HWND>& windows,
         const std::vector<ControlState>& controls) {
    HWND window = windows[index];
    const std::wstring whole = windowText(window);
    if (visibleText(whole).empty()) return;
    const bool checkBox = controls[index].kind() == ControlKind::CheckBox;
    // A label breaks its line by its whole text: a trailing blank that does not fit moves the
    // last word to the hidden second line ("File" for "File Name : "). A check box's caption
    // stays on its line, where trailing blanks take no room.
    const std::wstring text = checkBox ? visibleText(whole) : whole;
    RECT label = rectInParent(window);
    const RECT line = textExtent(window, text, 0, false);
    const LONG needed = line.right + (checkBox ? checkBoxTextOffset() : 0);
    const LONG missing = needed - (label.right - label.left);
    if (missing <= 0 || label.bottom - label.top >= 2 * line.bottom) return;
    const auto [leftmost, rightmost] = freeSpan(index, windows, controls);
    const LONG alignment = checkBox ? SS_LEFT : GetWindowLongW(window, GWL_STYLE) & SS_TYPEMASK;
    if (alignment == SS_RIGHT) {
        label.left = std::max(leftmost, label.left - missing);
    } else if (alignment == SS_CENTER) {
        label.left = std::max(leftmost, label.left - (missing + 1) / 2);
        label.right = std::min(rightmost, label.right + missing / 2);
    } else {
        label.right = std::min(rightmost, label.right + missing);
    }
    // A label still too narrow keeps its text on its one line, cut at the right edge (only its
    // trailing blanks, when the rest fits), rather than showing only the words of the first line.
    if (!checkBox && label.right - label.left < needed) {
        SetWindowLongW(window, GWL_STYLE,
                       (GetWindowLongW(window, GWL_STYLE) & ~SS_TYPEMASK) | SS_LEFTNOWORDWRAP);
    }
    SetWindowPos(window, nullptr, label.left, label.top, label.right - label.left,
                 label.bottom - label.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int checkBoxTextOffset() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

void fitOneLineLabels(const std::vector<HWND>& windows, const std::vector<ControlState>& controls) {
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const ControlKind kind = controls[i].kind();
        if (kind == ControlKind::Static || kind == ControlKind::CheckBox) fit(i, windows, controls);
    }
}

}  // namespace qhn::ui::win32
