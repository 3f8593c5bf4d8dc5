/*
 * Turns calls made in place of a user into calls on the dialog's core, then settles the session,
 * so a dialog that ended itself in a handler loses its window before the call returns. open() has
 * to come first, since it creates the window and registers it with the session. The queries read
 * the core directly and settle nothing.
 */
#include "ui/headless/dialog_driver.h"

#include <cstdlib>
#include <iostream>

#include "ui/dialog_core.h"

namespace qhn::ui::headless {

namespace {

class RecordingPaint : public PaintContext {
  public:
    void EraseIconBackground() override {
        ops.push_back({PaintOp::Kind::EraseIconBackground, 0, 0, nullptr});
    }
    void DrawIcon(int x, int y, const Icon& icon) override {
        // Stores the icon's address, not a copy, so a recorded operation is usable only as long as
        // the icon lives.
        ops.push_back({PaintOp::Kind::DrawIcon, x, y, &icon});
    }
    std::vector<PaintOp> ops;
};

}  // namespace

DialogDriver::DialogDriver(Session& session, CDialog& dialog)
    : session_(session), dialog_(dialog) {}

DialogDriver::~DialogDriver() {
    // Closes only a window that this driver opened; open() leaves opened_ false when the window
    // already existed. The exists() check skips a window already destroyed by settling.
    if (opened_ && dialog_.core()->exists()) session_.closeDriven(dialog_.core().get());
}

void DialogDriver::open() {
    detail::DialogCore& core = *dialog_.core();
    if (core.exists()) return;
    CDialog* parent = dialog_.GetParent();
    core.create(parent != nullptr ? parent->core().get() : nullptr, 0, false);
    opened_ = true;
    // Registered before settle(), so that a dialog which ended during creation, and is therefore
    // never shown, is still found and destroyed.
    session_.openDriven(&core);
    if (!core.ended()) core.setVisible(true);
    settle();
}

bool DialogDriver::isOpen() const { return dialog_.core()->exists(); }
bool DialogDriver::ended() const { return dialog_.core()->ended(); }
int DialogDriver::result() const { return dialog_.core()->result(); }

bool DialogDriver::click(int id) {
    // Kept in a local because settle() may destroy the window the action was performed on.
    const bool done = dialog_.core()->userClick(id);
    settle();
    return done;
}

bool DialogDriver::type(int id, const std::string& text) {
    const bool done = dialog_.core()->userType(id, text);
    settle();
    return done;
}

bool DialogDriver::select(int id, int index) {
    const bool done = dialog_.core()->userSelect(id, index);
    settle();
    return done;
}

bool DialogDriver::scroll(int id, int pos) {
    const bool done = dialog_.core()->userScroll(id, pos);
    settle();
    return done;
}

bool DialogDriver::setAddress(int id, const IpAddressControl::Fields& fields) {
    const bool done = dialog_.core()->userSetAddress(id, fields);
    settle();
    return done;
}

void DialogDriver::pressEnter() {
    dialog_.core()->userEnter();
    settle();
}

void DialogDriver::pressEscape() {
    dialog_.core()->command(kIdCancel);
    settle();
}

void DialogDriver::closeBox() { systemCommand(kScClose); }

void DialogDriver::systemCommand(unsigned command) {
    dialog_.core()->userSystemCommand(command);
    settle();
}

std::vector<PaintOp> DialogDriver::paint() {
    RecordingPaint context;
    dialog_.core()->paint(context);
    return context.ops;
}

const detail::ControlState& DialogDriver::control(int id) const {
    const detail::ControlState* state = dialog_.core()->find(id);
    // The return type is a reference, so a missing control cannot be reported to the caller; the
    // process stops instead.
    if (state == nullptr) {
        std::cerr << "DialogDriver: dialog " << dialog_.Template().id << " has no control " << id
                  << " (or no window)\n";
        std::abort();
    }
    return *state;
}

const SystemMenu& DialogDriver::systemMenu() const { return dialog_.core()->systemMenu(); }

void DialogDriver::settle() { session_.settle(); }

}  // namespace qhn::ui::headless
