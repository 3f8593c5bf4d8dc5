#include "ui/controls.h"

#include <cstdlib>
#include <iostream>

#include "dialog_core.h"
#include "ui/dialog.h"

namespace qhn::ui {

using detail::ControlState;

namespace {

// Indexed by the numeric value of the kind, so the names must stay in the order of the ControlKind
// enumerators, and a new kind needs a name here.
const char* kindName(ControlKind kind) {
    static const char* const kNames[] = {"static",    "group box", "push button",  "check box",
                                         "edit",      "combo box", "progress bar", "track bar",
                                         "list view", "list box",  "IP address",   "tab control",
                                         "icon"};
    return kNames[static_cast<int>(kind)];
}

// Treated as a programming error: each kind uses its own fields of the shared ControlState, so
// going on would read or change fields that mean nothing for this control.
[[noreturn]] void wrongKind(const detail::DialogCore& dialog, const ControlState& control) {
    std::cerr << "qhn::ui: a handle of another kind used on the " << kindName(control.kind())
              << " control " << control.id() << " of dialog " << dialog.source().id << "\n";
    std::abort();
}

}  // namespace

Control::Control(const CDialog& dialog, int id) : core_(dialog.core()), id_(id) {}

Control::Control(const CDialog& dialog, int id, KindMask kinds)
    : core_(dialog.core()), id_(id), kinds_(kinds) {}

// The common path of the handle methods. fallback is returned without running fn when the handle
// has no core or the dialog has no control with this id; it also goes to the core's call for the
// case that the work cannot be run there. fn must return R, so callers have to pass a fallback of
// exactly the type they want, such as std::string() rather than a literal.
template <typename R, typename F>
R Control::apply(R fallback, int changes, F&& fn) const {
    if (!core_) return fallback;
    return core_->call(fallback, [&]() -> R {
        ControlState* state = core_->find(id_);
        if (state == nullptr) return fallback;
        if ((kinds_ & kindBit(state->kind())) == 0) wrongKind(*core_, *state);
        R result = fn(*state);
        // Comes after fn so that a view sees the new state. It is called whatever fn returned, so
        // a refused operation, such as a bad index, still reports its change flags.
        core_->controlChanged(*state, changes);
        return result;
    });
}

// For operations without a result; the 0 exists because apply has to return something, and it is
// discarded.
template <typename F>
void Control::change(int what, F&& fn) const {
    apply(0, what, [&](ControlState& state) {
        fn(state);
        return 0;
    });
}

namespace {
// Passed as the change flags of queries: no aspect of the control needs showing anew.
constexpr int kRead = detail::kChangeNone;
}

// The fallback is the answer: false comes back when the lookup fails, true when the function got
// to run.
bool Control::Exists() const {
    return apply(false, kRead, [](ControlState&) { return true; });
}

void Control::SetWindowText(const std::string& text) {
    change(detail::kChangeText, [&](ControlState& s) { s.text = text; });
}

void Control::SetWindowText(const std::u16string& text) {
    change(detail::kChangeText, [&](ControlState& s) { s.text = text; });
}

std::string Control::GetWindowText() const {
    return apply(std::string(), kRead, [](ControlState& s) { return s.text.narrow(); });
}

std::u16string Control::GetWindowTextW() const {
    return apply(std::u16string(), kRead, [](ControlState& s) { return s.text.wide(); });
}

// Returns the number of bytes copied without the terminator. For a missing control the text is
// empty, so the buffer becomes an empty string and the result is 0.
int Control::GetWindowText(char* buffer, int capacity) const {
    if (buffer != nullptr && capacity > 0) buffer[0] = '\0';
    return detail::copyLimited(GetWindowText(), buffer, capacity);
}

// capacity counts 16-bit units, terminator included: "hello" with a capacity of 4 gives "hel" and
// returns 3.
int Control::GetWindowTextW(char16_t* buffer, int capacity) const {
    if (buffer != nullptr && capacity > 0) buffer[0] = u'\0';
    return detail::copyLimited(GetWindowTextW(), buffer, capacity);
}

void Control::EnableWindow(bool enable) {
    change(detail::kChangeEnabled, [&](ControlState& s) { s.enabled = enable; });
}

bool Control::IsWindowEnabled() const {
    return apply(false, kRead, [](ControlState& s) { return s.enabled; });
}

void Control::ShowWindow(bool show) {
    change(detail::kChangeVisible, [&](ControlState& s) { s.visible = show; });
}

bool Control::IsWindowVisible() const {
    return apply(false, kRead, [](ControlState& s) { return s.visible; });
}

void Control::SetTextColor(Rgb color) {
    change(detail::kChangeColor, [&](ControlState& s) { s.textColor = color; });
}

// Changes no state; the flag alone asks the view to paint at once.
void Control::RedrawNow() {
    change(detail::kChangeRepaint, [](ControlState&) {});
}

Rect Control::GetWindowRect() const {
    return apply(Rect{}, kRead, [](ControlState& s) { return s.pixels; });
}

void Button::SetCheck(int checked) {
    change(detail::kChangeCheck, [&](ControlState& s) { s.checked = checked; });
}

int Button::GetCheck() const {
    return apply(0, kRead, [](ControlState& s) { return s.checked; });
}

void ComboBox::ResetContent() {
    // The text is reported too, because resetting clears it along with the items and the
    // selection.
    change(detail::kChangeItems | detail::kChangeSelection | detail::kChangeText,
           [](ControlState& s) { detail::comboResetContent(s); });
}

int ComboBox::InsertString(int index, const std::string& text) { return InsertText(index, text); }

int ComboBox::InsertString(int index, const std::u16string& text) {
    return InsertText(index, text);
}

int ComboBox::InsertText(int index, const detail::WindowText& text) {
    return apply(-1, detail::kChangeItems | detail::kChangeSelection, [&](ControlState& s) {
        return detail::insertItem(s.items, s.selection, index, text);
    });
}

int ComboBox::DeleteString(int index) {
    return apply(-1, detail::kChangeItems | detail::kChangeSelection,
                 [&](ControlState& s) { return detail::deleteItem(s.items, s.selection, index); });
}

int ComboBox::GetCount() const {
    return apply(0, kRead, [](ControlState& s) { return static_cast<int>(s.items.size()); });
}

std::string ComboBox::GetLBText(int index) const { return ItemText(index).narrow(); }

std::u16string ComboBox::GetLBTextW(int index) const { return ItemText(index).wide(); }

detail::WindowText ComboBox::ItemText(int index) const {
    return apply(detail::WindowText(), kRead, [&](ControlState& s) {
        return index >= 0 && index < static_cast<int>(s.items.size()) ? s.items[index]
                                                                      : detail::WindowText();
    });
}

int ComboBox::SetCurSel(int index) {
    // Selecting also rewrites the text shown, hence both flags. An index out of range deselects,
    // clears the text and returns -1.
    return apply(-1, detail::kChangeSelection | detail::kChangeText,
                 [&](ControlState& s) { return detail::comboSetCurSel(s, index); });
}

int ComboBox::GetCurSel() const {
    return apply(-1, kRead, [](ControlState& s) { return s.selection; });
}

// May move the position as well, since setRange clamps it into the new range.
void ProgressBar::SetRange(int lower, int upper) {
    change(detail::kChangeRange, [&](ControlState& s) { detail::setRange(s, lower, upper); });
}

// Returns the position before the call, not the clamped one now in effect; GetPos gives that.
int ProgressBar::SetPos(int pos) {
    return apply(0, detail::kChangeRange, [&](ControlState& s) { return detail::setPos(s, pos); });
}

int ProgressBar::GetPos() const {
    return apply(0, kRead, [](ControlState& s) { return s.pos; });
}

// Without redraw the range and the clamped position are stored, but no change is reported, so the
// view may show the old range until a later change of range or position.
void TrackBar::SetRange(int lower, int upper, bool redraw) {
    change(redraw ? detail::kChangeRange : detail::kChangeNone,
           [&](ControlState& s) { detail::setRange(s, lower, upper); });
}

void TrackBar::SetPos(int pos) {
    // Also shows a range set earlier without redraw.
    change(detail::kChangeRange, [&](ControlState& s) { detail::setPos(s, pos); });
}

int TrackBar::GetPos() const {
    return apply(0, kRead, [](ControlState& s) { return s.pos; });
}

// Returns the index used; one out of range appends the column.
int ListView::InsertColumn(int index, const std::string& heading, int widthPixels) {
    return apply(-1, detail::kChangeColumns | detail::kChangeRows, [&](ControlState& s) {
        const int count = static_cast<int>(s.columns.size());
        const int at = (index < 0 || index > count) ? count : index;
        s.columns.insert(s.columns.begin() + at, {heading, widthPixels});
        for (auto& row : s.rows) {
            // Keeps the cells under their headings: inserting column 1 turns the row a, b into a,
            // empty, b. A row that ends before the new column is left short; its missing cells
            // read as empty, and SetItemText lengthens it when needed.
            if (at < static_cast<int>(row.size())) row.insert(row.begin() + at, std::string());
        }
        return at;
    });
}

int ListView::GetColumnCount() const {
    return apply(0, kRead, [](ControlState& s) { return static_cast<int>(s.columns.size()); });
}

int ListView::GetColumnWidth(int index) const {
    return apply(0, kRead, [&](ControlState& s) {
        return index >= 0 && index < static_cast<int>(s.columns.size()) ? s.columns[index].width
                                                                        : 0;
    });
}

// An index out of range appends the row. The text goes to column 0; further columns are filled
// with SetItemText.
int ListView::InsertItem(int index, const std::string& text) {
    return apply(-1, detail::kChangeRows,
                 [&](ControlState& s) { return detail::listViewInsertRow(s, index, text); });
}

// Returns false for a row or column that does not exist, and changes nothing then.
bool ListView::SetItemText(int row, int column, const std::string& text) {
    return apply(false, detail::kChangeRows,
                 [&](ControlState& s) { return detail::listViewSetText(s, row, column, text); });
}

std::string ListView::GetItemText(int row, int column) const {
    return apply(std::string(), kRead,
                 [&](ControlState& s) { return detail::listViewText(s, row, column); });
}

bool ListView::DeleteItem(int row) {
    return apply(false, detail::kChangeRows, [&](ControlState& s) {
        if (row < 0 || row >= static_cast<int>(s.rows.size())) return false;
        s.rows.erase(s.rows.begin() + row);
        return true;
    });
}

bool ListView::DeleteAllItems() {
    // Rows go but columns stay, so the list can be refilled without setting up its headings again.
    return apply(false, detail::kChangeRows, [](ControlState& s) {
        s.rows.clear();
        return true;
    });
}

int ListView::GetItemCount() const {
    return apply(0, kRead, [](ControlState& s) { return static_cast<int>(s.rows.size()); });
}

int ListBox::InsertString(int index, const std::string& text) {
    // Index -1 appends; any other index outside the list is refused with -1.
    return apply(-1, detail::kChangeItems | detail::kChangeSelection, [&](ControlState& s) {
        return detail::insertItem(s.items, s.selection, index, text);
    });
}

int ListBox::DeleteString(int index) {
    return apply(-1, detail::kChangeItems | detail::kChangeSelection, [&](ControlState& s) {
        const int remaining = detail::deleteItem(s.items, s.selection, index);
        // Keeps the same line at the top when one above it goes: topIndex 5 with index 2 becomes
        // 4. A failed delete returns -1 and must not move it, while 0 remaining is a success.
        if (remaining >= 0 && s.topIndex > 0 && s.topIndex >= index) --s.topIndex;
        return remaining;
    });
}

// Adds many lines in one trip to the core and with one change report, where repeated InsertString
// calls would need one each. Returns the index of the last line, or -1 when no line is left or the
// control is missing.
int ListBox::AppendStrings(const std::vector<std::string>& texts, int keepAtMost) {
    return apply(-1, detail::kChangeItems | detail::kChangeSelection,
                 [&](ControlState& s) { return detail::appendTrimmed(s, texts, keepAtMost); });
}

void ListBox::ResetContent() {
    change(detail::kChangeItems | detail::kChangeSelection, [](ControlState& s) {
        s.items.clear();
        s.selection = -1;
        // The scroll position belongs to the lines just removed, so it goes back to the start with
        // them.
        s.topIndex = 0;
    });
}

int ListBox::GetCount() const {
    return apply(0, kRead, [](ControlState& s) { return static_cast<int>(s.items.size()); });
}

std::string ListBox::GetText(int index) const {
    return apply(std::string(), kRead, [&](ControlState& s) {
        return index >= 0 && index < static_cast<int>(s.items.size()) ? s.items[index].narrow()
                                                                      : std::string();
    });
}

// Returns 0 on success and -1 on a refused index, not the previous top index.
int ListBox::SetTopIndex(int index) {
    return apply(-1, detail::kChangeTopIndex,
                 [&](ControlState& s) { return detail::listBoxSetTopIndex(s, index); });
}

int ListBox::GetTopIndex() const {
    return apply(0, kRead, [](ControlState& s) { return s.topIndex; });
}

int ListBox::GetCurSel() const {
    return apply(-1, kRead, [](ControlState& s) { return s.selection; });
}

void IpAddressControl::SetAddress(std::uint8_t first, std::uint8_t second, std::uint8_t third,
                                  std::uint8_t fourth) {
    SetFields({first, second, third, fourth});
}

// Blank fields come out as 0, so the return value, the number of fields filled, is what tells them
// apart. With 10, blank, 0, 5 the outputs are 10, 0, 0, 5 and the result is 3.
int IpAddressControl::GetAddress(std::uint8_t& first, std::uint8_t& second, std::uint8_t& third,
                                 std::uint8_t& fourth) const {
    const Fields fields = GetFields();
    std::uint8_t* out[] = {&first, &second, &third, &fourth};
    int filled = 0;
    for (int i = 0; i < 4; ++i) {
        *out[i] = fields[i].value_or(0);
        if (fields[i]) ++filled;
    }
    return filled;
}

// An empty Fields holds four unset optionals, which makes the fields blank rather than 0.
void IpAddressControl::ClearAddress() { SetFields({}); }

bool IpAddressControl::IsBlank() const {
    const Fields fields = GetFields();
    for (const auto& field : fields) {
        if (field) return false;
    }
    return true;
}

// The whole address is replaced in one call, so a reader cannot see some old and some new fields.
void IpAddressControl::SetFields(const Fields& fields) {
    change(detail::kChangeAddress, [&](ControlState& s) { s.address = fields; });
}

IpAddressControl::Fields IpAddressControl::GetFields() const {
    return apply(Fields{}, kRead, [](ControlState& s) { return s.address; });
}

int TabControl::InsertItem(int index, const std::string& caption) {
    return apply(-1, detail::kChangeItems | detail::kChangeSelection, [&](ControlState& s) {
        const int count = static_cast<int>(s.items.size());
        const int at = detail::insertItem(s.items, s.selection,
                                          index < 0 || index > count ? count : index, caption);
        // Applies when nothing was selected, as after DeleteAllItems. An existing selection has
        // already been shifted by insertItem to stay on its tab.
        if (s.selection < 0) s.selection = 0;  // the first tab is selected
        return at;
    });
}

bool TabControl::DeleteAllItems() {
    return apply(false, detail::kChangeItems | detail::kChangeSelection, [](ControlState& s) {
        s.items.clear();
        s.selection = -1;
        return true;
    });
}

int TabControl::GetItemCount() const {
    return apply(0, kRead, [](ControlState& s) { return static_cast<int>(s.items.size()); });
}

std::string TabControl::GetItemText(int index) const {
    return apply(std::string(), kRead, [&](ControlState& s) {
        return index >= 0 && index < static_cast<int>(s.items.size()) ? s.items[index].narrow()
                                                                      : std::string();
    });
}

// Returns the tab selected before, or -1 if there was none or the index is bad. Unlike
// ComboBox::SetCurSel, a bad index leaves the selection as it is.
int TabControl::SetCurSel(int index) {
    return apply(-1, detail::kChangeSelection, [&](ControlState& s) {
        if (index < 0 || index >= static_cast<int>(s.items.size())) return -1;
        const int previous = s.selection;
        s.selection = index;
        return previous;
    });
}

int TabControl::GetCurSel() const {
    return apply(-1, kRead, [](ControlState& s) { return s.selection; });
}

Rect TabControl::GetItemRect(int index) const {
    // The core works out the rectangle. It can be used without a null check here, as apply has
    // already returned if the handle has none.
    return apply(Rect{}, kRead, [&](ControlState& s) { return core()->tabItemRect(s, index); });
}

Size TabControl::SetItemSize(Size size) {
    return apply(Size{}, detail::kChangeGeometry, [&](ControlState& s) {
        const Rect first = core()->tabItemRect(s, 0);
        // Until a size has been set, the previous size is taken from the rectangle of the first
        // tab. This has to be read before the new size is stored, so that it reflects the old
        // layout.
        const Size previous = s.tabItemSize.value_or(Size{first.width(), first.height()});
        s.tabItemSize = size;
        return previous;
    });
}

// The control's own size with its corner at 0, 0, unlike GetWindowRect, which gives its place
// within the dialog. The tab strip is not subtracted.
Rect TabControl::GetClientRect() const {
    return apply(Rect{}, kRead, [](ControlState& s) {
        return Rect{0, 0, s.pixels.width(), s.pixels.height()};
    });
}

void IconControl::SetIcon(std::shared_ptr<const Icon> icon) {
    // Moves out of the parameter captured by reference, so this function may run at most once per
    // call.
    change(detail::kChangeIcon, [&](ControlState& s) { s.icon = std::move(icon); });
}

// Returns a shared reference, so the icon stays alive for the caller even if the control is given
// another one.
std::shared_ptr<const Icon> IconControl::GetIcon() const {
    return apply(std::shared_ptr<const Icon>(), kRead, [](ControlState& s) { return s.icon; });
}

}  // namespace qhn::ui
