#include "win32/dialog_view.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <cstdlib>
#include <iostream>

#include "dialog_core.h"
#include "ui/dialog.h"
#include "win32/dialog_template_builder.h"
#include "win32/label_fit.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"
#include "win32/window_rect.h"

namespace qhn::ui::win32 {

using detail::ControlState;
using detail::DialogCore;

namespace {

// Ends the process, so the constructor never returns with a window or a control missing.
[[noreturn]] void refused(const DialogCore& core, const char* what) {
    std::cerr << "qhn::ui: " << what << " dialog " << core.source().id << " (error "
              << GetLastError() << ")\n";
    std::abort();
}

// Paints on the device context of a WM_PAINT.
class WindowPaintContext : public PaintContext {
  public:
    // Borrows both handles. The device context is valid only until DialogView::paint calls
    // EndPaint, so a context must not be kept after that.
    WindowPaintContext(HWND window, HDC dc) : window_(window), dc_(dc) {}
    void EraseIconBackground() override {
        RECT client{};
        GetClientRect(window_, &client);
        FillRect(dc_, &client, GetSysColorBrush(COLOR_3DFACE));
    }
    void DrawIcon(int x, int y, const Icon& icon) override {
        // The icon is built for this one drawing and destroyed on return. A picture that gives no
        // icon draws nothing, and the zero sizes without DI_DEFAULTSIZE mean the icon's own size.
        const IconHandle handle = createIcon(icon);
        if (handle) DrawIconEx(dc_, x, y, handle.get(), 0, 0, 0, nullptr, DI_NORMAL);
    }

  private:
    HWND window_;
    HDC dc_;
};

// False as well when there is no backend or it is of another type, because the cast then gives
// nullptr.
bool waitCursorShown() {
    auto* backend = dynamic_cast<Win32Backend*>(detail::currentBackend());
    return backend != nullptr && backend->busy();
}

// Replaces a window icon: the window takes the new one before the old one is released.
void setWindowIcon(HWND window, WPARAM which, IconHandle& shown,
                   const std::shared_ptr<const Icon>& picture) {
    // WM_SETICON does not hand the icon over to the window, so the caller's handle has to live as
    // long as the icon is in use. Without a picture the message carries 0, which removes the icon.
    IconHandle next = picture ? createIcon(*picture) : IconHandle();
    SendMessageW(window, WM_SETICON, which, reinterpret_cast<LPARAM>(next.get()));
    shown = std::move(next);
}

}  // namespace

DialogView::DialogView(DialogCore& core, HWND parent) : core_(core), parent_(parent) {
    const std::vector<WORD> data = buildDialogTemplate(core.source(), core.childPage());
    // WM_INITDIALOG sets window_.
    CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                               reinterpret_cast<LPCDLGTEMPLATEW>(data.data()), parent,
                               &DialogView::dialogProc, reinterpret_cast<LPARAM>(this));
    if (window_ == nullptr) refused(core, "the window system did not create");
    // Only direct children are walked, so the inner edit field of a combo box is not counted as a
    // control. The dialog manager creates the children in template order, and this walk returns
    // them in that order.
    for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        controls_.push_back({child, {}, {}});
    }
    // From here on, index i means the same control in controls_ and in core.controls(), which a
    // missing window would shift.
    if (controls_.size() != core.controls().size()) refused(core, "controls missing in");
    std::vector<HWND> windows;
    for (const ControlView& control : controls_) windows.push_back(control.window);
    // Runs before the loop below reads the rectangles, so any change it makes to a label's size is
    // in the pixels the core receives.
    fitOneLineLabels(windows, core.controls());
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // The dialog manager converts a control's position and size (not its edges) to pixels,
        // and list boxes and combo boxes take heights of their own: the framework answers
        // with the rectangles the windows really have.
        const RECT rect = rectInParent(controls_[i].window);
        core.controls()[i].pixels = {rect.left, rect.top, rect.right, rect.bottom};
        if (core.controls()[i].kind() == ControlKind::ListView) {
            // The first argument is the mask: only the full-row bit changes and other extended
            // styles stay as they are.
            SendMessageW(controls_[i].window, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT,
                         LVS_EX_FULLROWSELECT);
        }
        // All change bits are set, so the new window takes over the control's whole state, not
        // just what changes later.
        show(i, ~0);
    }
    if (core.childPage()) {
        // A page on a tab control takes the tab's background, as property pages do.
        const ControlState* host =
            core.parent() != nullptr ? core.parent()->find(core.hostId()) : nullptr;
        if (host != nullptr && host->kind() == ControlKind::TabControl) {
            EnableThemeDialogTexture(window_, ETDT_ENABLETAB);
        }
        // The page is placed before it is shown, so it does not appear at the template's position
        // first. SW_SHOWNA shows it without activating it.
        placePage();
        if (core.visible()) ShowWindow(window_, SW_SHOWNA);
    } else if (parent != nullptr && IsWindowVisible(parent)) {
        // Centred over the owner, as a message box would be.
        RECT owner{};
        RECT own{};
        GetWindowRect(parent, &owner);
        GetWindowRect(window_, &own);
        // The halved sum puts equal margins on both sides: an owner from 100 to 900 and a dialog
        // 300 wide give (100 + 900 - 300) / 2 = 350, which leaves 250 left and right.
        SetWindowPos(window_, nullptr, (owner.left + owner.right - (own.right - own.left)) / 2,
                     (owner.top + owner.bottom - (own.bottom - own.top)) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

DialogView::~DialogView() {
    // A page is destroyed along with its parent window, so the stored handle may already be stale
    // here.
    if (window_ != nullptr && IsWindow(window_)) {
        // DestroyWindow sends messages before it returns, which is why the link is cut first. The
        // icon members are released only after this body, when the window no longer uses them.
        SetWindowLongPtrW(window_, DWLP_USER, 0);  // no message reaches this view any more
        DestroyWindow(window_);
    }
}

HWND DialogView::controlWindow(int id) const {
    // With duplicate ids the first control in template order wins.
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (core_.controls()[i].id() == id) return controls_[i].window;
    }
    return nullptr;
}

void DialogView::syncSystemMenu() {
    const auto& entries = core_.systemMenu().Entries();
    HMENU menu = GetSystemMenu(window_, FALSE);
    if (menu == nullptr) return;
    for (; menuEntriesShown_ < entries.size(); ++menuEntriesShown_) {
        const SystemMenu::Entry& entry = entries[menuEntriesShown_];
        if (entry.separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuW(menu, MF_STRING, entry.command, windowsText(entry.text).c_str());
        }
    }
}

INT_PTR CALLBACK DialogView::dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* view = reinterpret_cast<DialogView*>(lParam);
        view->window_ = window;
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        return view->core_.childPage() ? FALSE : TRUE;  // a page leaves the focus where it is
    }
    auto* view = reinterpret_cast<DialogView*>(GetWindowLongPtrW(window, DWLP_USER));
    // Messages sent before WM_INITDIALOG, and those sent while the destructor destroys the window,
    // find no view and get the default handling.
    if (view == nullptr) return FALSE;
    LRESULT result = 0;
    if (!view->handle(message, wParam, lParam, result)) return FALSE;
    switch (message) {
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORBTN:
        case WM_QUERYDRAGICON:
            return static_cast<INT_PTR>(result);  // these return their result directly
        default:
            // Set last, just before returning, because messages handled in between could overwrite
            // the slot.
            SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
            return TRUE;
    }
}

bool DialogView::handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (message) {
        case WM_COMMAND:
            command(reinterpret_cast<HWND>(lParam), LOWORD(wParam), HIWORD(wParam));
            return true;
        case WM_NOTIFY:
            return notify(*reinterpret_cast<const NMHDR*>(lParam));
        case WM_HSCROLL:
            if (lParam == 0) return false;
            scrolled(reinterpret_cast<HWND>(lParam));
            return true;
        case WM_TIMER:
            core_.timerFired(static_cast<int>(wParam));
            return true;
        case WM_SYSCOMMAND:
            return systemCommand(static_cast<unsigned>(wParam & 0xFFF0));
        case WM_HELP:  // F1, in the dialog or passed up from one of its controls
            core_.command(kIdHelp);
            result = TRUE;
            return true;
        case WM_SIZE:
            if (!core_.childPage() && (wParam == SIZE_MINIMIZED || wParam == SIZE_RESTORED) &&
                core_.iconic() != (wParam == SIZE_MINIMIZED)) {
                core_.setIconic(wParam == SIZE_MINIMIZED);
            }
            return false;
        case WM_PAINT:
            paint();
            return true;
        case WM_QUERYDRAGICON: {
            const auto picture =
                core_.owner() != nullptr ? core_.owner()->OnQueryDragIcon() : nullptr;
            dragIcon_ = picture ? createIcon(*picture) : IconHandle();
            result = reinterpret_cast<LRESULT>(dragIcon_.get());
            return true;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
            result = controlColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                                  COLOR_3DFACE);
            return result != 0;
        case WM_CTLCOLOREDIT:
            result = controlColor(reinterpret_cast<HWND>(lParam), reinterpret_cast<HDC>(wParam),
                                  COLOR_WINDOW);
            return result != 0;
        case WM_SETCURSOR:
            if (!waitCursorShown()) return false;
            SetCursor(LoadCursorA(nullptr, IDC_WAIT));
            result = TRUE;
            return true;
        case WM_INITMENU:
        case WM_INITMENUPOPUP:
            syncSystemMenu();
            return false;
        default:
            return false;
    }
}

void DialogView::command(HWND control, int id, int code) {
    if (applying_ > 0) return;
    std::size_t index = 0;
    const ControlState* state = control != nullptr ? stateOf(control, &index) : nullptr;
    if (state == nullptr) {
        if (code == 0) core_.command(id);  // a key: Enter or Escape without such a button
        return;
    }
    const int controlId = state->id();
    switch (state->kind()) {
        case ControlKind::PushButton:
        case ControlKind::CheckBox:
            if (code != BN_CLICKED || core_.userClick(controlId)) return;
            // A button the user cannot press got the command from Enter or Escape.
            if (id == kIdOk || id == kIdCancel) {
                core_.command(id);
            } else {
                show(index, detail::kChangeCheck);
            }
            return;
        case ControlKind::Edit:
            if (code == EN_CHANGE && !core_.userType(controlId, utf16Of(windowText(control)))) {
                show(index, detail::kChangeText);
            }
            return;
        case ControlKind::ComboBox:
            if (code == CBN_SELCHANGE) {
                const auto selection = static_cast<int>(SendMessageW(control, CB_GETCURSEL, 0, 0));
                if (!core_.userSelect(controlId, selection)) {
                    show(index, detail::kChangeSelection | detail::kChangeText);
                }
            } else if (code == CBN_EDITCHANGE) {
                typing_ = control;
                const bool taken = core_.userType(controlId, utf16Of(windowText(control)));
                typing_ = nullptr;
                if (!taken) show(index, detail::kChangeText);
            }
            return;
        case ControlKind::ListBox:
            if (code == LBN_SELCHANGE) {
                const auto selection = static_cast<int>(SendMessageW(control, LB_GETCURSEL, 0, 0));
                if (!core_.userSelect(controlId, selection)) show(index, detail::kChangeSelection);
            }
            return;
        case ControlKind::IpAddress:
            if (code == EN_CHANGE && !core_.userSetAddress(controlId, ipAddressFields(control))) {
                show(index, detail::kChangeAddress);
            }
            return;
        default:
            return;
    }
}

bool DialogView::notify(const NMHDR& header) {
    // Negative notification codes arrive in an unsigned field, so the constant needs the cast to
    // compare equal.
    if (applying_ > 0 || header.code != static_cast<UINT>(TCN_SELCHANGE)) return false;
    std::size_t index = 0;
    const ControlState* state = stateOf(header.hwndFrom, &index);
    if (state == nullptr || state->kind() != ControlKind::TabControl) return false;
    const auto selection = static_cast<int>(SendMessageW(header.hwndFrom, TCM_GETCURSEL, 0, 0));
    if (!core_.userSelect(state->id(), selection)) show(index, detail::kChangeSelection);
    return true;
}

void DialogView::scrolled(HWND control) {
    std::size_t index = 0;
    const ControlState* state = stateOf(control, &index);
    if (applying_ > 0 || state == nullptr || state->kind() != ControlKind::TrackBar) return;
    const auto pos = static_cast<int>(SendMessageW(control, TBM_GETPOS, 0, 0));
    // A drag can report the same position more than once, for example when it ends; repeats stop
    // here. The position is asked from the control because the message carries it only for thumb
    // movements.
    if (pos != state->pos && !core_.userScroll(state->id(), pos)) show(index, detail::kChangeRange);
}

bool DialogView::systemCommand(unsigned command) {
    bool dialogs = command == kScClose || command == kScMinimize || command == kScRestore;
    // Entries the dialog added are claimed too. A claimed command skips the system's default, so
    // whether the window closes, minimizes or restores is up to the core.
    for (const SystemMenu::Entry& entry : core_.systemMenu().Entries()) {
        if (!entry.separator && entry.command == command) dialogs = true;
    }
    // Moving, sizing and the menu keys stay with the window system.
    if (!dialogs) return false;
    core_.userSystemCommand(command);
    return true;
}

void DialogView::paint() {
    PAINTSTRUCT paint{};
    // BeginPaint also validates the update region, so it must run even if the core draws nothing;
    // otherwise WM_PAINT would keep coming.
    HDC dc = BeginPaint(window_, &paint);
    WindowPaintContext context(window_, dc);
    core_.paint(context);
    EndPaint(window_, &paint);
}

LRESULT DialogView::controlColor(HWND control, HDC dc, int background) {
    const ControlState* state = stateOf(control);
    if (state == nullptr || !state->textColor) return 0;
    const Rgb color = *state->textColor;
    SetTextColor(dc, RGB(color.red, color.green, color.blue));
    // The text background has to match the returned brush, or the text would stand in a box of
    // another color. The brush belongs to the system and must not be deleted.
    SetBkColor(dc, GetSysColor(background));
    return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
}

// Returns a pointer into the core's own list, so it holds only while that list is not resized.
// index is written only when the control is found.
ControlState* DialogView::stateOf(HWND control, std::size_t* index) {
    for (std::size_t i = 0; i < controls_.size() && i < core_.controls().size(); ++i) {
        if (controls_[i].window != control) continue;
        if (index != nullptr) *index = i;
        return &core_.controls()[i];
    }
    return nullptr;
}

void DialogView::show(std::size_t index, int changes, bool typing) {
    if (index >= controls_.size() || index >= core_.controls().size()) return;
    // A counter rather than a flag, so a nested call does not lift the guard while the outer one
    // is still changing its control.
    ++applying_;
    const ControlState& state = core_.controls()[index];
    showControl(controls_[index], state, changes, typing);
    if (state.kind() == ControlKind::TabControl &&
        (changes & (detail::kChangeItems | detail::kChangeGeometry)) != 0) {
        showTabGeometry(controls_[index].window, state);
    }
    --applying_;
}

void DialogView::showTabGeometry(HWND tabs, const ControlState& state) {
    // The tabs take the widths and the height the framework computes, so that the rectangles
    // the program reads (and places its pages by) are those on the screen.
    const Rect first = core_.tabItemRect(state, 0);
    // Also guards the read of items[0] below, which needs at least one tab.
    if (first.width() <= 0) return;
    const Size caption = detail::currentBackend()->textExtent(core_.source(), state.items[0]);
    // With no minimum width a tab is its caption plus padding on both sides. A first tab of 70 by
    // 20 with a caption of 54 by 14 gives padding of 8 and 3; odd differences are rounded down.
    // The padding applies to all tabs, though it is worked out from the first.
    SendMessageW(tabs, TCM_SETMINTABWIDTH, 0, 0);
    SendMessageW(
        tabs, TCM_SETPADDING, 0,
        MAKELPARAM((first.width() - caption.width) / 2, (first.height() - caption.height) / 2));
    SendMessageW(tabs, TCM_SETITEMSIZE, 0, MAKELPARAM(0, first.height()));
}

void DialogView::controlChanged(ControlState& control, int changes) {
    // The index comes from the address, so control must be an element of the core's list and not a
    // copy.
    const auto index = static_cast<std::size_t>(&control - core_.controls().data());
    show(index, changes, index < controls_.size() && controls_[index].window == typing_);
}

void DialogView::placePage() {
    POINT origin{0, 0};
    DialogCore* parent = core_.parent();
    auto* parentView = parent != nullptr ? dynamic_cast<DialogView*>(parent->view()) : nullptr;
    if (HWND host = parentView != nullptr ? parentView->controlWindow(core_.hostId()) : nullptr) {
        RECT rect{};
        GetWindowRect(host, &rect);
        // Converts both corners from screen coordinates to those of parent_. A host at (10, 40)
        // there and a page rectangle starting at (4, 24) put the page at (14, 64). Without a host
        // window the origin stays (0, 0).
        MapWindowPoints(nullptr, parent_, reinterpret_cast<POINT*>(&rect), 2);
        origin = {rect.left, rect.top};
    }
    const Rect& rect = core_.windowRect();
    // Above its host control, which leaves the page's area alone (WS_CLIPSIBLINGS).
    SetWindowPos(window_, HWND_TOP, origin.x + rect.left, origin.y + rect.top, rect.width(),
                 rect.height(), SWP_NOACTIVATE);
}

void DialogView::windowChanged(int changes) {
    const bool page = core_.childPage();
    if ((changes & detail::kWindowCaption) != 0) {
        SetWindowTextW(window_, windowsText(core_.caption()).c_str());
    }
    if ((changes & detail::kWindowGeometry) != 0) {
        if (page) {
            placePage();
        } else {
            const Rect& client = core_.windowRect();
            RECT frame{0, 0, client.width(), client.height()};
            AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)),
                               FALSE, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE)));
            SetWindowPos(window_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    if ((changes & detail::kWindowIcon) != 0) {
        setWindowIcon(window_, ICON_BIG, bigIcon_, core_.icon(true));
        setWindowIcon(window_, ICON_SMALL, smallIcon_, core_.icon(false));
    }
    if ((changes & detail::kWindowVisible) != 0) {
        ShowWindow(window_, !core_.visible() ? SW_HIDE : page ? SW_SHOWNA : SW_SHOW);
    }
    if ((changes & detail::kWindowIconic) != 0 && !page &&
        core_.iconic() != (IsIconic(window_) != FALSE)) {
        ShowWindow(window_, core_.iconic() ? SW_MINIMIZE : SW_RESTORE);
    }
    if ((changes & detail::kWindowRepaint) != 0 && IsWindowVisible(window_)) {
        RedrawWindow(window_, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
}

}  // namespace qhn::ui::win32
