/*
 * Plays a user's actions on one dialog and reads back what its controls hold. Input such as
 * clicks, typing and key presses goes through act(), which checks that the window can be reached,
 * runs the action on the dialog's core and then lets the session's backend settle. Readers go
 * through state() to the core's live controls without that check, so hidden controls can be read
 * too. The driver holds references to the session and the dialog, so both must outlive it.
 */
#include "ui_testing/dialog_driver.h"

#include <cstdlib>
#include <iostream>

#include "dialog_core.h"
#include "headless/headless_backend.h"

namespace qhn::ui::headless {

namespace {

class RecordingPaint : public PaintContext {
  public:
    void EraseIconBackground() override {
        ops.push_back({PaintOp::Kind::EraseIconBackground, 0, 0, nullptr});
    }
    void DrawIcon(int x, int y, const Icon& icon) override {
        // Keeps the icon's address, not a copy, so a recorded operation is usable only while that
        // icon lives.
        ops.push_back({PaintOp::Kind::DrawIcon, x, y, &icon});
    }
    std::vector<PaintOp> ops;
};

}  // namespace

DialogDriver::DialogDriver(Session& session, CDialog& dialog)
    : session_(session), dialog_(dialog) {}

// Closes only a window that this driver's open() created and that still exists.
DialogDriver::~DialogDriver() {
    if (opened_ && dialog_.core()->exists()) session_.backend_->closeDriven(dialog_.core().get());
}

void DialogDriver::open() {
    detail::DialogCore& core = *dialog_.core();
    // An existing window is left alone and opened_ stays as it was, so a window created elsewhere
    // is not closed by the destructor.
    if (core.exists()) return;
    CDialog* parent = dialog_.GetParent();
    core.create(parent != nullptr ? parent->core().get() : nullptr, 0, false);
    opened_ = true;
    session_.backend_->openDriven(&core);
    // A dialog can already have ended by this point, and then it is not shown.
    if (!core.ended()) core.setVisible(true);
    settle();
}

bool DialogDriver::isOpen() const { return dialog_.core()->exists(); }
bool DialogDriver::ended() const { return dialog_.core()->ended(); }
int DialogDriver::result() const { return dialog_.core()->result(); }

bool DialogDriver::reachable() const {
    const detail::DialogCore* window = dialog_.core().get();
    if (!window->exists()) return false;
    // A page is reached only while it and every window it sits in are shown.
    for (;;) {
        if (!window->visible()) return false;
        if (!window->childPage() || window->parent() == nullptr) break;
        window = window->parent();
    }
    // For a page on a host dialog, the loop checks the page, then the host, and stops there; so
    // the host, not the page, is asked whether it takes input.
    return session_.backend_->takesInput(*window);
}

// When the window is out of reach, && skips the action and the result is false, but settle() still
// runs. The result is stored first because settling may change or destroy the window.
template <typename F>
bool DialogDriver::act(F&& action) {
    const bool done = reachable() && action(*dialog_.core());
    settle();
    return done;
}

bool DialogDriver::click(int id) {
    return act([&](detail::DialogCore& core) { return core.userClick(id); });
}

bool DialogDriver::type(int id, const std::string& text) {
    return act([&](detail::DialogCore& core) { return core.userType(id, text); });
}

bool DialogDriver::type(int id, const std::u16string& text) {
    return act([&](detail::DialogCore& core) { return core.userType(id, text); });
}

bool DialogDriver::select(int id, int index) {
    return act([&](detail::DialogCore& core) { return core.userSelect(id, index); });
}

bool DialogDriver::scroll(int id, int pos) {
    return act([&](detail::DialogCore& core) { return core.userScroll(id, pos); });
}

bool DialogDriver::setAddress(int id, const IpAddressControl::Fields& fields) {
    return act([&](detail::DialogCore& core) { return core.userSetAddress(id, fields); });
}

// True means only that the window was reachable, not that the key had an effect; the same holds
// for the other keys and system commands.
bool DialogDriver::pressEnter() {
    return act([](detail::DialogCore& core) {
        core.userEnter();
        return true;
    });
}

bool DialogDriver::pressEscape() {
    return act([](detail::DialogCore& core) {
        core.command(kIdCancel);
        return true;
    });
}

bool DialogDriver::pressF1() {
    return act([](detail::DialogCore& core) {
        core.command(kIdHelp);
        return true;
    });
}

bool DialogDriver::closeBox() { return systemCommand(kScClose); }

bool DialogDriver::systemCommand(unsigned command) {
    return act([&](detail::DialogCore& core) {
        core.userSystemCommand(command);
        return true;
    });
}

// Bypasses act(), so it neither requires a reachable window nor settles afterwards.
std::vector<PaintOp> DialogDriver::paint() {
    RecordingPaint context;
    dialog_.core()->paint(context);
    return context.ops;
}

const detail::ControlState& DialogDriver::state(int id) const {
    const detail::ControlState* state = dialog_.core()->find(id);
    if (state == nullptr) {
        std::cerr << "DialogDriver: dialog " << dialog_.Template().id << " has no control " << id
                  << " (or no window)\n";
        std::abort();
    }
    return *state;
}

std::string DialogDriver::text(int id) const { return state(id).text.narrow(); }
std::u16string DialogDriver::wideText(int id) const { return state(id).text.wide(); }
bool DialogDriver::enabled(int id) const { return state(id).enabled; }
bool DialogDriver::visible(int id) const { return state(id).visible; }

const ControlSnapshot& DialogDriver::control(int id) const {
    const detail::ControlState& live = state(id);
    // Looked up after state(), so a missing control aborts before an entry is made. Map nodes do
    // not move, so references handed out earlier survive new ids.
    ControlSnapshot& snapshot = snapshots_[id];
    snapshot.pixels = live.pixels;
    snapshot.text = live.text.narrow();
    snapshot.wideText = live.text.wide();
    snapshot.enabled = live.enabled;
    snapshot.visible = live.visible;
    snapshot.checked = live.checked;
    // The entry is reused for the same id, so lists are emptied before refilling; otherwise a
    // second reading of three items would give six.
    snapshot.items.clear();
    snapshot.wideItems.clear();
    for (const detail::WindowText& item : live.items) {
        snapshot.items.push_back(item.narrow());
        snapshot.wideItems.push_back(item.wide());
    }
    snapshot.selection = live.selection;
    snapshot.topIndex = live.topIndex;
    snapshot.lower = live.lower;
    snapshot.upper = live.upper;
    snapshot.pos = live.pos;
    snapshot.columns.clear();
    for (const detail::ListColumn& column : live.columns) {
        snapshot.columns.push_back({column.heading, column.width});
    }
    snapshot.rows = live.rows;
    snapshot.address = live.address;
    snapshot.textColor = live.textColor;
    return snapshot;
}

const SystemMenu& DialogDriver::systemMenu() const { return dialog_.core()->systemMenu(); }

void DialogDriver::settle() { session_.backend_->settle(); }

}  // namespace qhn::ui::headless
