/*
 * Checks a dialog's geometry from its DialogCore alone, without asking any widget or window, and
 * returns the faults as lines of text. templateFaults tests visible controls against the window
 * and against each other, while pagePlacementFaults tests a page's rectangle against its tab
 * control. Both treat right and bottom as lying just outside a rectangle.
 */
#include "ui_testing/template_check.h"

#include "dialog_core.h"

namespace qhn::ui {

namespace {

using detail::ControlState;

bool overlap(const Rect& a, const Rect& b) {
    // Touching is not overlapping: a control that ends at right 50 and one that starts at left 50
    // pass.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool contains(const Rect& outer, const Rect& inner) {
    // Shared edges count as inside, so a rectangle contains itself.
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Frames and tab controls hold other controls.
bool holds(const ControlState& control) {
    return control.kind() == ControlKind::GroupBox || control.kind() == ControlKind::TabControl;
}

std::string describe(const ControlState& control) {
    return "control " + std::to_string(control.id()) + " \"" + control.text.narrow() + "\"";
}

}  // namespace

std::vector<std::string> templateFaults(const CDialog& dialog) {
    std::vector<std::string> faults;
    detail::DialogCore& core = *dialog.core();
    // Controls are measured from the window's corner, so the window's own position is dropped.
    const Rect window{0, 0, core.windowRect().width(), core.windowRect().height()};
    const std::vector<ControlState>& controls = core.controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlState& control = controls[i];
        if (!control.visible) continue;
        if (!contains(window, control.pixels)) {
            faults.push_back(describe(control) + ": reaches out of the window");
        }
        // Starting at i + 1 meets each pair once, so an overlap is reported once, under the
        // earlier control.
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            const ControlState& other = controls[j];
            if (!other.visible || !overlap(control.pixels, other.pixels)) continue;
            // The holder may come before or after its contents in the list. A control that sticks
            // out of its frame is not held and counts as overlapping it.
            const bool held = (holds(control) && contains(control.pixels, other.pixels)) ||
                              (holds(other) && contains(other.pixels, control.pixels));
            if (!held) faults.push_back(describe(control) + " overlaps " + describe(other));
        }
    }
    return faults;
}

std::vector<std::string> pagePlacementFaults(const CDialog& host, int tabsId, const CDialog& page) {
    detail::DialogCore& core = *host.core();
    const ControlState* tabs = core.find(tabsId);
    if (tabs == nullptr) return {"no tab control " + std::to_string(tabsId)};
    const Rect placed = page.core()->windowRect();  // in the tab control
    std::vector<std::string> faults;
    if (!page.core()->visible()) faults.push_back("the page is not shown");
    if (!contains({0, 0, tabs->pixels.width(), tabs->pixels.height()}, placed)) {
        faults.push_back("the page reaches out of the tab control");
    }
    for (std::size_t i = 0; i < tabs->items.size(); ++i) {
        // A tab with bottom 21 allows a page from row 21 on.
        if (core.tabItemRect(*tabs, static_cast<int>(i)).bottom > placed.top) {
            faults.push_back("the page covers tab " + std::to_string(i));
        }
    }
    return faults;
}

}  // namespace qhn::ui
