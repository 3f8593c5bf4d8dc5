#pragma once

#include <cstdint>
#include <vector>

namespace qhn::ui {

// Results of a modal dialog or message box, and the command ids of the OK and Cancel buttons.
enum DialogResult : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdYes = 6,
    kIdNo = 7,
};

// The framework's standard Help command: F1 in any of its windows sends it to that window, and
// what no dialog handles goes to the application (CWinAppEx::MapCommand).
constexpr int kIdHelp = 0xE146;  // 57670

// System-menu commands handled by CDialog::OnSysCommand's default handling.
enum SystemCommand : unsigned {
    kScMinimize = 0xF020,
    kScClose = 0xF060,
    kScRestore = 0xF120,
};

enum class MessageBoxType { Ok, OkCancel, YesNo };

// What a control reports to its dialog after a user action.
enum class Notification {
    Clicked,           // push button or check box
    SelectionChanged,  // combo box, list box or tab control
    Scrolled,          // track bar moved, by any amount
    TextChanged,       // edit or combo box edit field typed into
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size& other) const {
        return width == other.width && height == other.height;
    }
};

// Edges in pixels (or dialog units where stated); right and bottom are exclusive.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const Rect& other) const {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const Rgb& other) const {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// A picture held in memory: width x height pixels, row by row, each 0xAARRGGBB.
struct Icon {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb{};
};

// Size of a large icon as the window system draws it.
constexpr Size kSystemIconSize{32, 32};

struct LocalTime {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 0;  // 0 = Sunday
};

}  // namespace qhn::ui
