#pragma once

#include <windows.h>

namespace qhn::ui::win32 {

// Where a window stands in its parent's client area.
inline RECT rectInParent(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace qhn::ui::win32
