/*
 * Works the real windows of a dialog through messages: reads ask a control for its text and state,
 * and actions send the input or the notification that a user's hand would cause. These messages
 * are sent, not posted, so the dialog has handled them when the action returns. A message box
 * blocks its caller in a loop of its own, so a timer looks for one: answerMessageBox queues an
 * answer, and answerShownBox spends the first one waiting on a new box. The timer's callback finds
 * its harness through one static pointer, so one harness can be active at a time.
 */
#include "harness_win32.h"

#include <windows.h>
// commctrl.h needs the types of windows.h
#include <commctrl.h>

#include <algorithm>

#include "dialog_core.h"
#include "text/utf_conversion.h"
#include "win32/control_view.h"
#include "win32/wide_text.h"
#include "win32/win32_backend.h"

namespace qhn::ui::testing {

namespace {

using win32::Win32Backend;

constexpr UINT kPollMs = 10;
constexpr int kMessageTextId = 0xFFFF;  // the text of a message box

Win32Harness* polling = nullptr;

// A wchar_t is one UTF-16 unit on Windows, so the text is copied unit by unit before the
// conversion. The function wide does the same in the other direction.
std::string utf8(const std::wstring& text) {
    return text::utf8Keeping(std::u16string(text.begin(), text.end()));
}

std::wstring wide(const std::string& text) {
    const std::u16string utf16 = text::utf16Keeping(text);
    return std::wstring(utf16.begin(), utf16.end());
}

LRESULT send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(window, message, wParam, lParam);
}

// The length message leaves out the closing null, hence the extra place: a text of 4 characters
// gets a buffer of 5 and is cut back to 4. The cut follows the null actually found, because the
// control may report more than the text needs.
std::wstring itemText(HWND window, UINT lengthMessage, UINT textMessage, int index) {
    std::wstring text(static_cast<std::size_t>(send(window, lengthMessage, index)) + 1, L'\0');
    send(window, textMessage, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(wcslen(text.c_str()));
    return text;
}

// The text a control copies into `item` (a list view, header or tab item, its other fields set by
// the caller) when asked with `message` for item `index`.
template <typename Item>
std::wstring structuredItemText(HWND window, UINT message, int index, Item item) {
    // One place goes to the closing null, so a text longer than 255 characters comes back cut.
    wchar_t buffer[256]{};
    item.pszText = buffer;
    item.cchTextMax = 256;
    send(window, message, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

std::wstring listViewText(HWND list, int row, int column) {
    LVITEMW item{};
    // The message takes the row as its index and the column from iSubItem. It needs no mask,
    // unlike the header and tab messages below.
    item.iSubItem = column;
    return structuredItemText(list, LVM_GETITEMTEXTW, row, item);
}

std::wstring headingText(HWND header, int column) {
    HDITEMW item{};
    // The mask names the fields to fill in; without it the header would leave the text out.
    item.mask = HDI_TEXT;
    return structuredItemText(header, HDM_GETITEMW, column, item);
}

std::wstring tabCaption(HWND tabs, int index) {
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    return structuredItemText(tabs, TCM_GETITEMW, index, item);
}

HWND windowOf(CDialog& dialog, int id) { return Win32Backend::controlWindowOf(*dialog.core(), id); }

ControlKind kindOf(CDialog& dialog, int id) { return dialog.core()->find(id)->kind(); }

// Whether the user reaches the window: shown, enabled, and its top-level window not disabled by
// a box or dialog open above it.
bool reachable(HWND window) {
    // A modal box disables the top-level window that owns it and not the controls inside, which
    // still report themselves enabled. The root is therefore asked too. GA_ROOT follows parents
    // and not owners, so for a control in a modal dialog it is that dialog.
    return window != nullptr && IsWindowVisible(window) && IsWindowEnabled(window) &&
           IsWindowEnabled(GetAncestor(window, GA_ROOT));
}

void clickAt(HWND window, const RECT& area) {
    // The middle of the area, in the window's client coordinates: 0 to 100 across and 20 to 36
    // down give the point (50, 28).
    const LPARAM at = MAKELPARAM((area.left + area.right) / 2, (area.top + area.bottom) / 2);
    send(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    send(window, WM_LBUTTONUP, 0, at);
}

// Selects the edit's text and sends one character per key, as typing over it does.
void typeInto(HWND edit, const std::string& text) {
    // The range from 0 to -1 is the whole text, so the first character replaces it.
    send(edit, EM_SETSEL, 0, -1);
    // WM_CHAR goes straight to the edit, past the translation of key presses, so no keyboard
    // layout is involved. The edit still tells its parent about the changes.
    for (wchar_t character : wide(text)) send(edit, WM_CHAR, character, 1);
}

// A message box on the screen: a dialog of this process owned by one of the framework's, made
// by another dialog procedure than that owner's.
HWND shownMessageBox() {
    HWND found = nullptr;
    // The walk covers the top-level windows of all processes, hence the test of the process id.
    // Returning TRUE goes on to the next window and FALSE ends the walk with the match stored in
    // found, which otherwise stays null.
    EnumWindows(
        [](HWND window, LPARAM result) -> BOOL {
            DWORD process = 0;
            GetWindowThreadProcessId(window, &process);
            // #32770 is the system's class for dialogs in general, so the name alone does not tell
            // a message box from another dialog. Comparing the dialog procedures passes over a
            // dialog that shares its owner's procedure.
            wchar_t className[16]{};
            GetClassNameW(window, className, 16);
            HWND owner = GetWindow(window, GW_OWNER);
            if (process != GetCurrentProcessId() || !IsWindowVisible(window) ||
                std::wstring(className) != L"#32770" || owner == nullptr ||
                GetWindowLongPtrW(window, DWLP_DLGPROC) == GetWindowLongPtrW(owner, DWLP_DLGPROC)) {
                return TRUE;
            }
            *reinterpret_cast<HWND*>(result) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// A timer without a window is called from the message loop of the thread that set it, and the loop
// of a message box serves it too. That is how a box is reached while its caller is blocked.
void CALLBACK poll(HWND, UINT, UINT_PTR, DWORD) { polling->answerShownBox(); }

}  // namespace

// The harness must be made on the thread that runs the dialogs, since both the timer and uiThread_
// belong to the creating thread. With no window, SetTimer ignores the id passed in and returns a
// new one, which the destructor needs to stop the timer.
Win32Harness::Win32Harness()
    : uiThread_(GetCurrentThreadId()), poll_(SetTimer(nullptr, 0, kPollMs, poll)) {
    polling = this;
}

Win32Harness::~Win32Harness() {
    KillTimer(nullptr, poll_);
    polling = nullptr;
}

OnScreen Win32Harness::read(CDialog& dialog, int id) {
    HWND window = windowOf(dialog, id);
    OnScreen shown;
    shown.enabled = IsWindowEnabled(window) != FALSE;
    shown.visible = IsWindowVisible(window) != FALSE;
    // The kind decides which messages are sent, because a message has its meaning only for its own
    // class of control.
    switch (kindOf(dialog, id)) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::PushButton:
        case ControlKind::Edit:
            shown.text = utf8(win32::windowText(window));
            break;
        case ControlKind::CheckBox:
            shown.text = utf8(win32::windowText(window));
            // A third, undetermined state would read as 0, as only BST_CHECKED counts.
            shown.checked = send(window, BM_GETCHECK) == BST_CHECKED ? 1 : 0;
            break;
        case ControlKind::ComboBox:
            shown.text = utf8(win32::windowText(window));
            for (int i = 0; i < send(window, CB_GETCOUNT); ++i) {
                shown.items.push_back(utf8(itemText(window, CB_GETLBTEXTLEN, CB_GETLBTEXT, i)));
            }
            // With no item selected this is CB_ERR, which is -1.
            shown.selection = static_cast<int>(send(window, CB_GETCURSEL));
            break;
        case ControlKind::ProgressBar:
            // TRUE asks for the lower limit and FALSE for the upper one.
            shown.lower = static_cast<int>(send(window, PBM_GETRANGE, TRUE));
            shown.upper = static_cast<int>(send(window, PBM_GETRANGE, FALSE));
            shown.pos = static_cast<int>(send(window, PBM_GETPOS));
            break;
        case ControlKind::TrackBar:
            shown.lower = static_cast<int>(send(window, TBM_GETRANGEMIN));
            shown.upper = static_cast<int>(send(window, TBM_GETRANGEMAX));
            shown.pos = static_cast<int>(send(window, TBM_GETPOS));
            break;
        case ControlKind::ListView: {
            // The columns belong to the header, a window of its own inside the list view, so their
            // count and captions are asked there.
            HWND header = reinterpret_cast<HWND>(send(window, LVM_GETHEADER));
            const auto columns = static_cast<int>(send(header, HDM_GETITEMCOUNT));
            for (int column = 0; column < columns; ++column) {
                shown.headings.push_back(utf8(headingText(header, column)));
            }
            for (int row = 0; row < send(window, LVM_GETITEMCOUNT); ++row) {
                std::vector<std::string> cells;
                for (int column = 0; column < columns; ++column) {
                    cells.push_back(utf8(listViewText(window, row, column)));
                }
                shown.rows.push_back(cells);
            }
            break;
        }
        case ControlKind::ListBox:
            for (int i = 0; i < send(window, LB_GETCOUNT); ++i) {
                shown.items.push_back(utf8(itemText(window, LB_GETTEXTLEN, LB_GETTEXT, i)));
            }
            shown.selection = static_cast<int>(send(window, LB_GETCURSEL));
            break;
        case ControlKind::IpAddress:
            shown.address = win32::ipAddressFields(window);
            break;
        case ControlKind::TabControl:
            for (int i = 0; i < send(window, TCM_GETITEMCOUNT); ++i) {
                shown.items.push_back(utf8(tabCaption(window, i)));
            }
            shown.selection = static_cast<int>(send(window, TCM_GETCURSEL));
            break;
        case ControlKind::Icon:
            break;
    }
    return shown;
}

bool Win32Harness::click(CDialog& dialog, int id) {
    HWND button = windowOf(dialog, id);
    // kindOf needs an existing control, so it is not called when there is no window. Static takes
    // its place as a kind that is refused below.
    const ControlKind kind = button != nullptr ? kindOf(dialog, id) : ControlKind::Static;
    if (!reachable(button) || (kind != ControlKind::PushButton && kind != ControlKind::CheckBox)) {
        return false;
    }
    // The button goes through press and release and notifies its parent before this returns. A
    // handler that opens a modal box holds the call until the box closes.
    send(button, BM_CLICK);
    return true;
}

bool Win32Harness::type(CDialog& dialog, int id, const std::string& text) {
    HWND control = windowOf(dialog, id);
    if (!reachable(control)) return false;
    HWND edit = nullptr;
    if (kindOf(dialog, id) == ControlKind::Edit) {
        // A read-only edit ignores typed characters, so without this test the action would report
        // success and change nothing.
        if ((GetWindowLongW(control, GWL_STYLE) & ES_READONLY) != 0) return false;
        edit = control;
    } else if (kindOf(dialog, id) == ControlKind::ComboBox) {
        // An editable combo box holds a child window of class Edit. The drop-down list style has
        // none, so edit stays null and the action is refused.
        edit = FindWindowExW(control, nullptr, L"Edit", nullptr);
    }
    if (edit == nullptr) return false;
    typeInto(edit, text);
    return true;
}

bool Win32Harness::select(CDialog& dialog, int id, int index) {
    HWND control = windowOf(dialog, id);
    // A negative index must not reach CB_SETCURSEL, which clears the selection when given -1.
    if (!reachable(control) || index < 0) return false;
    switch (kindOf(dialog, id)) {
        case ControlKind::ComboBox:
            // The list box of the open combo box sets the pick, and the combo box reports it.
            if (send(control, CB_SETCURSEL, static_cast<WPARAM>(index)) == CB_ERR) return false;
            // Setting the selection by message does not notify the parent, so the notification is
            // sent by hand, with the control's id in the low word and the code in the high word.
            send(GetParent(control), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(control));
            return true;
        case ControlKind::ListBox: {
            RECT line{};
            if (send(control, LB_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&line)) == LB_ERR) {
                return false;
            }
            // The list box selects the line under the mouse and notifies its parent itself, so
            // nothing is sent by hand here.
            clickAt(control, line);
            return true;
        }
        case ControlKind::TabControl: {
            RECT tab{};
            if (send(control, TCM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(&tab)) == FALSE) {
                return false;
            }
            // A click changes the tab and raises the tab control's notifications, which setting
            // the selection by message would not do.
            clickAt(control, tab);
            return true;
        }
        default:
            return false;
    }
}

bool Win32Harness::slide(CDialog& dialog, int id, int pos) {
    HWND track = windowOf(dialog, id);
    if (!reachable(track) || kindOf(dialog, id) != ControlKind::TrackBar) return false;
    // The thumb dragged to pos: the track bar moves it and tells its parent.
    send(track, TBM_SETPOS, TRUE, pos);
    // TBM_SETPOS moves the thumb silently, so the parent is told separately. The high word carries
    // the position and has room for 16 bits.
    send(GetParent(track), WM_HSCROLL, MAKEWPARAM(TB_THUMBTRACK, pos),
         reinterpret_cast<LPARAM>(track));
    return true;
}

bool Win32Harness::typeField(CDialog& dialog, int id, int field, const std::string& digits) {
    HWND control = windowOf(dialog, id);
    if (!reachable(control) || kindOf(dialog, id) != ControlKind::IpAddress) return false;
    std::vector<HWND> fields;
    // The fields are child windows of the address control. The walk follows their stacking order,
    // which need not run from left to right, so they are sorted by their left edge on the screen
    // and field 0 is the leftmost.
    for (HWND edit = GetWindow(control, GW_CHILD); edit != nullptr;
         edit = GetWindow(edit, GW_HWNDNEXT)) {
        fields.push_back(edit);
    }
    const auto leftOf = [](HWND window) {
        RECT rect{};
        GetWindowRect(window, &rect);
        return rect.left;
    };
    std::sort(fields.begin(), fields.end(), [&](HWND a, HWND b) { return leftOf(a) < leftOf(b); });
    // A field number past the last edit makes at throw.
    typeInto(fields.at(static_cast<std::size_t>(field)), digits);
    return true;
}

void Win32Harness::answerMessageBox(int result, std::function<void()> whileOpen) {
    answers_.push_back({result, std::move(whileOpen)});
}

void Win32Harness::answerShownBox() {
    // Tested first so that a tick with nothing to answer does not walk the windows.
    if (answers_.empty()) return;
    HWND box = shownMessageBox();
    // The answer is only posted, so the same box can still be on the screen at the next tick.
    // Without this test it would use up the answer meant for the next box.
    if (box == nullptr || box == answered_) return;
    answered_ = box;
    // Taken off the queue before whileOpen runs, so answers queued there wait for later boxes. It
    // is a copy because pop_front destroys the element.
    const Answer answer = answers_.front();
    answers_.pop_front();
    // The texts are read while the box is certain to be open, before whileOpen runs. The flag
    // tells whether the thread that created the box is the harness's own.
    seen_.push_back({utf8(win32::windowText(box)),
                     utf8(win32::windowText(GetDlgItem(box, kMessageTextId))),
                     GetWindowThreadProcessId(box, nullptr) == uiThread_});
    // This runs inside the box's loop, with the owner disabled, so actions on the dialog below
    // return false. The buttons of a message box have their results as ids, so the result names
    // the button in the message posted next.
    if (answer.whileOpen) answer.whileOpen();
    // Posted behind what whileOpen posted, so the box's loop runs that first.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer.result, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, answer.result)));
}

}  // namespace qhn::ui::testing
