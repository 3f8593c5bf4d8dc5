#include "dialog_core.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/wait_cursor.h"

namespace qhn::ui::detail {

namespace {

// Rounds value * numerator / denominator to the nearest integer, halves away from zero.
int mulDiv(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    // Division truncates toward zero, so the half takes the product's sign: 7 * 6 / 4 gives (42 +
    // 2) / 4 = 11, and -7 * 6 / 4 gives -11.
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

constexpr int kClosedComboHeight = 14;  // dialog units of a combo box's edit field
constexpr int kTabMargin = 2;           // pixels between the control's edge and the first tab
constexpr int kTabPaddingX = 6;         // pixels each side of a tab's caption
constexpr int kTabPaddingY = 3;         // pixels above and below a tab's caption

}  // namespace

// Controls are built in create, not here. Handlers mapped before then are kept, and destroy leaves
// them in place, so the same dialog can be created again.
DialogCore::DialogCore(CDialog& owner, const DialogTemplate& source)
    : owner_(&owner), source_(source) {}

void DialogCore::create(DialogCore* parent, int hostId, bool childPage) {
    Backend* backend = currentBackend();
    if (backend == nullptr || exists_) return;
    parent_ = parent;
    hostId_ = hostId;
    childPage_ = childPage;
    // Only child pages enter children_ and are destroyed with the parent; another window just
    // remembers its parent.
    if (childPage && parent != nullptr) parent->children_.push_back(this);
    // Must come before the toPixels calls below, which scale by these units.
    units_ = backend->baseUnits(source_);
    caption_ = source_.caption;
    windowRect_ = toPixels({0, 0, source_.width, source_.height});
    controls_.clear();
    for (const ControlTemplate& control : source_.controls) {
        // A combo box's template height includes its drop-down list. With a height of 80, the
        // control takes 14 units and dropDownListHeight gets the other 66.
        const int height =
            control.kind == ControlKind::ComboBox ? kClosedComboHeight : control.height;
        // Corners are converted rather than sizes, so controls that share an edge in dialog units
        // still share it after rounding.
        controls_.push_back(makeControlState(
            control,
            toPixels({control.x, control.y, control.x + control.width, control.y + height})));
    }
    // A window that is not a child page starts hidden here, whatever its style says.
    visible_ = childPage && (source_.style & DialogStyle::Visible) != 0;
    iconic_ = false;
    ended_ = false;
    result_ = 0;
    // Set before OnInitDialog, since call and the user input methods do nothing while it is false.
    exists_ = true;
    backend->calls().open(this);
    view_ = backend->createView(*this);
    // Runs last, so changes it makes to controls reach a finished view. Its return value is not
    // used.
    if (owner_ != nullptr) owner_->OnInitDialog();
}

int DialogCore::dropDownListHeight(const ControlState& combo) const {
    // A template height of 14 or less leaves no list, so the result is 0 rather than negative.
    const int listUnits = std::max(combo.source.height - kClosedComboHeight, 0);
    return toPixels({0, 0, 0, listUnits}).height();
}

void DialogCore::closeCalls() {
    if (Backend* backend = currentBackend()) backend->calls().close(this);
    // Child pages are closed too before the first OnDestroy runs, since a thread being joined may
    // be waiting on a page's window.
    for (DialogCore* child : children_) child->closeCalls();
}

void DialogCore::destroy() {
    if (!exists_) return;
    if (!ended_) endModal(result_);  // a modal loop around this window ends with it
    // Calls waiting on other threads return first, so OnDestroy may join those threads.
    closeCalls();
    if (Backend* backend = currentBackend()) backend->windowDestroyed(*this);
    // Runs while the controls and child pages still exist, so the handler can read them; the pages
    // get their own OnDestroy after it.
    if (owner_ != nullptr) owner_->OnDestroy();
    while (!children_.empty()) children_.back()->destroy();
    view_.reset();
    controls_.clear();
    exists_ = false;
    // The loop above relies on this removal: a destroyed child left in the list would return early
    // from destroy, and the loop would never end.
    if (childPage_ && parent_ != nullptr) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = nullptr;
}

// Leaves the window in place. A later call replaces the result, and ended_ stays set until the
// next create.
void DialogCore::endModal(int result) {
    ended_ = true;
    result_ = result;
    if (Backend* backend = currentBackend()) backend->modalEnded(*this);
}

// The pointer leads into controls_ and becomes invalid when create or destroy clears that vector.
ControlState* DialogCore::find(int id) {
    for (ControlState& control : controls_) {
        if (control.id() == id) return &control;
    }
    return nullptr;
}

void DialogCore::controlChanged(ControlState& control, int changes) {
    // With no view the change is still held in the control; only the display update is skipped.
    if (view_ != nullptr && changes != kChangeNone) view_->controlChanged(control, changes);
}

void DialogCore::windowChanged(int changes) {
    if (view_ != nullptr) view_->windowChanged(changes);
}

void DialogCore::setCaption(const std::string& caption) {
    caption_ = caption;
    windowChanged(kWindowCaption);
}

void DialogCore::setVisible(bool visible) {
    visible_ = visible;
    windowChanged(kWindowVisible);
}

void DialogCore::move(const Rect& rect, bool repaint) {
    windowRect_ = rect;
    windowChanged(kWindowGeometry | (repaint ? kWindowRepaint : 0));
}

void DialogCore::setIconic(bool iconic) {
    iconic_ = iconic;
    windowChanged(kWindowIconic);
}

void DialogCore::setIcon(std::shared_ptr<const Icon> icon, bool big) {
    (big ? bigIcon_ : smallIcon_) = std::move(icon);
    windowChanged(kWindowIcon);
}

void DialogCore::repaintNow() { windowChanged(kWindowRepaint); }

// A horizontal unit is a quarter of units_.x and a vertical one an eighth of units_.y. With base
// units of 8 by 16, {4, 8, 54, 22} becomes {8, 16, 108, 44}.
Rect DialogCore::toPixels(const Rect& dialogUnits) const {
    return {mulDiv(dialogUnits.left, units_.x, 4), mulDiv(dialogUnits.top, units_.y, 8),
            mulDiv(dialogUnits.right, units_.x, 4), mulDiv(dialogUnits.bottom, units_.y, 8)};
}

Rect DialogCore::tabItemRect(const ControlState& tab, int index) const {
    Backend* backend = currentBackend();
    if (backend == nullptr || index < 0 || index >= static_cast<int>(tab.items.size())) return {};
    // A set tabItemSize decides only the height; widths still come from the captions.
    const int height = tab.tabItemSize
                           ? tab.tabItemSize->height
                           : backend->textExtent(source_, "Ag").height + 2 * kTabPaddingY;
    int left = kTabMargin;
    int width = 0;
    // Each pass adds the width of the tab before it, so left ends at the start of the wanted tab.
    // For captions 20 and 30 pixels wide, tab 1 runs from 2 + 32 = 34 to 34 + 42 = 76.
    for (int i = 0; i <= index; ++i) {
        left += width;
        width = backend->textExtent(source_, tab.items[i]).width + 2 * kTabPaddingX;
    }
    return {left, kTabMargin, left + width, kTabMargin + height};
}

void DialogCore::map(int id, Notification what, std::function<void()> handler) {
    handlers_[{id, what}] = std::move(handler);
}

void DialogCore::notify(int id, Notification what) {
    const CWaitCursor busy;  // the handler may block the UI thread
    const auto it = handlers_.find({id, what});
    if (it != handlers_.end()) {
        const std::function<void()> handler = it->second;  // the handler may remap itself
        handler();
    } else if (what == Notification::Clicked && owner_ != nullptr) {
        if (id == kIdOk) {
            owner_->OnOK();
        } else if (id == kIdCancel) {
            owner_->OnCancel();
        } else if (CWinAppEx* app = GetApp()) {
            app->OnCommand(id);  // a command no dialog handles goes to the application
        }
    }
}

// Does not look for a control, so OK and Cancel work in a dialog that has no such buttons.
void DialogCore::command(int id) { notify(id, Notification::Clicked); }

ControlState* DialogCore::findUsable(int id, std::initializer_list<ControlKind> kinds) {
    if (!exists_) return nullptr;
    ControlState* control = find(id);
    if (control == nullptr || !control->enabled || !control->visible) return nullptr;
    if (std::find(kinds.begin(), kinds.end(), control->kind()) == kinds.end()) return nullptr;
    return control;
}

bool DialogCore::userClick(int id) {
    ControlState* control = findUsable(id, {ControlKind::PushButton, ControlKind::CheckBox});
    if (control == nullptr) return false;
    if (control->kind() == ControlKind::CheckBox) {
        // Any checked value other than 0 goes back to 0, so a click never produces a value above
        // 1.
        control->checked = control->checked == 0 ? 1 : 0;
        controlChanged(*control, kChangeCheck);
    }
    notify(id, Notification::Clicked);
    return true;
}

bool DialogCore::userType(int id, const WindowText& text) {
    ControlState* control = findUsable(id, {ControlKind::Edit, ControlKind::ComboBox});
    if (control == nullptr) return false;
    if (control->kind() == ControlKind::Edit && control->has(Style::ReadOnly)) return false;
    if (control->kind() == ControlKind::ComboBox) {
        if (!control->has(Style::DropDown)) return false;
        control->selection = -1;  // typed text selects no item
    }
    control->text = text;
    controlChanged(*control, kChangeText | kChangeSelection);
    notify(id, Notification::TextChanged);
    return true;
}

bool DialogCore::userSelect(int id, int index) {
    ControlState* control =
        findUsable(id, {ControlKind::ComboBox, ControlKind::ListBox, ControlKind::TabControl});
    if (control == nullptr || index < 0 || index >= static_cast<int>(control->items.size())) {
        return false;
    }
    // Compared before the selection is overwritten below. Picking the current tab again returns
    // true but sends no notification.
    const bool changed = control->selection != index;
    if (control->kind() == ControlKind::ComboBox) {
        comboSetCurSel(*control, index);
        controlChanged(*control, kChangeSelection | kChangeText);
    } else {
        control->selection = index;
        controlChanged(*control, kChangeSelection);
    }
    // A tab control reports only a change of tab; lists report every pick.
    if (changed || control->kind() != ControlKind::TabControl) {
        notify(id, Notification::SelectionChanged);
    }
    return true;
}

bool DialogCore::userScroll(int id, int pos) {
    ControlState* control = findUsable(id, {ControlKind::TrackBar});
    if (control == nullptr) return false;
    setPos(*control, pos);
    // The view is updated and Scrolled is sent even when the position is the same as before.
    controlChanged(*control, kChangeRange);
    notify(id, Notification::Scrolled);
    return true;
}

bool DialogCore::userSetAddress(int id, const IpAddressControl::Fields& fields) {
    ControlState* control = findUsable(id, {ControlKind::IpAddress});
    if (control == nullptr) return false;
    control->address = fields;
    controlChanged(*control, kChangeAddress);
    // An address edit is reported as TextChanged, so it is mapped like a change in an edit field.
    notify(id, Notification::TextChanged);
    return true;
}

void DialogCore::userEnter() {
    for (ControlState& control : controls_) {
        if (control.kind() == ControlKind::PushButton && control.has(Style::DefaultButton) &&
            control.enabled && control.visible) {
            userClick(control.id());
            // Return at once: the click's handler may destroy the window, which clears the vector
            // being looped over.
            return;
        }
    }
    command(kIdOk);
}

void DialogCore::userSystemCommand(unsigned command) {
    const CWaitCursor busy;
    if (exists_ && owner_ != nullptr) owner_->OnSysCommand(command);
}

void DialogCore::timerFired(int id) {
    // A tick that arrives after the window is destroyed or its owner is gone is dropped.
    if (exists_ && owner_ != nullptr) owner_->OnTimer(id);
}

void DialogCore::paint(PaintContext& context) {
    if (exists_ && owner_ != nullptr) owner_->OnPaint(context);
}

}  // namespace qhn::ui::detail
