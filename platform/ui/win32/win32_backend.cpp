#include "win32/win32_backend.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

#include "dialog_core.h"
#include "save_name.h"
#include "text/system_code_page.h"
#include "ui/application.h"
#include "ui/dialog.h"
#include "win32/dialog_template_builder.h"
#include "win32/dialog_view.h"
#include "win32/message_box.h"
#include "win32/system_dialogs.h"
#include "win32/wide_text.h"

namespace qhn::ui::win32 {

using detail::DialogCore;

namespace {

constexpr UINT kServeCalls = WM_APP + 1;
constexpr wchar_t kNameNotInCodePage[] =
    L"The name of this file holds characters that the system code page cannot hold:\n\n";
constexpr wchar_t kChooseAnother[] =
    L"\n\nRename the file, or move it to a folder whose name holds none of them, and choose it "
    L"again.";
constexpr wchar_t kWakeClass[] = L"QhnUiCallQueue";

INT_PTR CALLBACK probeProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

DialogView* viewOf(const DialogCore& dialog) { return dynamic_cast<DialogView*>(dialog.view()); }

// The top-level window a message box or file dialog belongs to (and disables while it is up):
// that of the asking dialog, also when that is a page, else the thread's active window.
HWND ownerWindow(const DialogCore* owner) {
    const DialogView* view = owner != nullptr ? viewOf(*owner) : nullptr;
    return view != nullptr ? GetAncestor(view->window(), GA_ROOT) : GetActiveWindow();
}

}  // namespace

// Lifts the wait cursor while the system waits for the user (a message box, the file dialog,
// a nested modal dialog) and puts it back afterwards.
class Win32Backend::NormalCursor {
  public:
    explicit NormalCursor(Win32Backend& backend) : backend_(backend), depth_(backend.busyDepth_) {
        if (depth_ > 0) SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        backend_.busyDepth_ = 0;
    }
    ~NormalCursor() {
        backend_.busyDepth_ = depth_;
        if (depth_ > 0) SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    }
    NormalCursor(const NormalCursor&) = delete;
    NormalCursor& operator=(const NormalCursor&) = delete;

  private:
    Win32Backend& backend_;
    int depth_;
};

Win32Backend::Win32Backend() : previous_(detail::installBackend(this)) {
    INITCOMMONCONTROLSEX classes{sizeof(INITCOMMONCONTROLSEX),
                                 ICC_STANDARD_CLASSES | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES |
                                     ICC_LISTVIEW_CLASSES | ICC_INTERNET_CLASSES | ICC_TAB_CLASSES |
                                     ICC_WIN95_CLASSES};
    InitCommonControlsEx(&classes);
    WNDCLASSEXW wake{};
    wake.cbSize = sizeof(wake);
    wake.lpfnWndProc = &Win32Backend::wakeProc;
    wake.hInstance = GetModuleHandleW(nullptr);
    wake.lpszClassName = kWakeClass;
    RegisterClassExW(&wake);  // fails harmlessly when an earlier backend registered it
    wakeWindow_ = CreateWindowExW(0, kWakeClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(wakeWindow_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    HWND target = wakeWindow_;
    calls().setWaker([target] { PostMessageW(target, kServeCalls, 0, 0); });
}

Win32Backend::~Win32Backend() {
    calls().setWaker({});
    for (auto& entry : fontProbes_) DestroyWindow(entry.second);
    DestroyWindow(wakeWindow_);
    detail::installBackend(previous_);
}

LRESULT CALLBACK Win32Backend::wakeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kServeCalls) {
        auto* backend = reinterpret_cast<Win32Backend*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (backend != nullptr) backend->calls().serve();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND Win32Backend::fontProbe(const DialogTemplate& font) {
    HWND& probe = fontProbes_[{font.fontName, font.fontPoints}];
    if (probe == nullptr) {
        DialogTemplate empty;
        empty.fontName = font.fontName;
        empty.fontPoints = font.fontPoints;
        const std::vector<WORD> data = buildDialogTemplate(empty, false);
        probe = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                           reinterpret_cast<LPCDLGTEMPLATEW>(data.data()), nullptr,
                                           &probeProc, 0);
    }
    return probe;
}

detail::BaseUnits Win32Backend::baseUnits(const DialogTemplate& font) {
    RECT units{0, 0, 4, 8};  // one base unit each way
    MapDialogRect(fontProbe(font), &units);
    return {units.right, units.bottom};
}

Size Win32Backend::textExtent(const DialogTemplate& font, const detail::WindowText& text) {
    HWND probe = fontProbe(font);
    HDC dc = GetDC(probe);
    HGDIOBJ previous =
        SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(probe, WM_GETFONT, 0, 0)));
    const std::wstring wide = windowsText(text);
    SIZE size{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(probe, dc);
    return {size.cx, metrics.tmHeight};
}

std::unique_ptr<detail::WindowView> Win32Backend::createView(DialogCore& dialog) {
    HWND parent = nullptr;
    if (DialogCore* owner = dialog.parent()) {
        parent = windowOf(*owner);
    } else if (CDialog* main = GetMainWindow(); main != nullptr && main->core().get() != &dialog) {
        // A dialog made without a parent belongs to the main window, which it disables while
        // it is up, so the user cannot start anything there meanwhile.
        parent = windowOf(*main->core());
    }
    return std::make_unique<DialogView>(dialog, parent);
}

HWND Win32Backend::windowOf(const DialogCore& dialog) {
    const DialogView* view = viewOf(dialog);
    return view != nullptr ? view->window() : nullptr;
}

HWND Win32Backend::controlWindowOf(const DialogCore& dialog, int id) {
    const DialogView* view = viewOf(dialog);
    return view != nullptr ? view->controlWindow(id) : nullptr;
}

HWND Win32Backend::controlWindowAt(const DialogCore& dialog, std::size_t index) {
    const DialogView* view = viewOf(dialog);
    return view != nullptr ? view->controlWindowAt(index) : nullptr;
}

void Win32Backend::runModal(DialogCore& dialog) {
    DialogView* view = viewOf(dialog);
    if (view == nullptr) return;
    const NormalCursor normal(*this);
    view->syncSystemMenu();
    HWND window = view->window();
    // The owner takes no input while the dialog is up, as with the dialog manager's DialogBox.
    HWND owner = GetWindow(window, GW_OWNER);
    const bool disableOwner = owner != nullptr && IsWindowEnabled(owner) != FALSE;
    if (disableOwner) EnableWindow(owner, FALSE);
    dialog.setVisible(true);
    MSG message{};
    while (!dialog.ended()) {
        BOOL got = 0;
        if (idleTimers_.empty()) {
            got = GetMessageW(&message, nullptr, 0, 0);
        } else if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            got = message.message == WM_QUIT ? 0 : 1;
        } else {
            fireIdleTimers();  // nothing is queued: this is the loop's idle turn
            continue;
        }
        if (got > 0 && message.message == WM_TIMER && idleTimer(message.hwnd, message.wParam)) {
            continue;  // the idle turns serve it; its window timer is for the system's loops
        }
        if (got == 0) {
            PostQuitMessage(static_cast<int>(message.wParam));  // for the loop outside
            break;
        }
        if (got < 0) break;
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The owner is enabled before the dialog hides, so that it becomes the active window.
    if (disableOwner) EnableWindow(owner, TRUE);
    if (dialog.exists()) dialog.setVisible(false);
}

void Win32Backend::modalEnded(DialogCore&) {
    PostMessageW(wakeWindow_, WM_NULL, 0, 0);  // the modal loop looks again
}

void Win32Backend::setTimer(DialogCore& dialog, int id, unsigned periodMs) {
    HWND window = windowOf(dialog);
    if (window == nullptr) return;
    // A period of 0 also keeps a window timer at the system's minimum, so that the loops of
    // message boxes and the file dialog, which have no idle turn of ours, still fire it.
    ::SetTimer(window, static_cast<UINT_PTR>(id), periodMs == 0 ? USER_TIMER_MINIMUM : periodMs,
               nullptr);
    timers_[&dialog].insert(id);
    forgetIdleTimer(dialog, id);
    if (periodMs == 0) idleTimers_.emplace_back(&dialog, id);
}

bool Win32Backend::killTimer(DialogCore& dialog, int id) {
    const auto it = timers_.find(&dialog);
    if (it == timers_.end() || it->second.erase(id) == 0) return false;
    forgetIdleTimer(dialog, id);
    return ::KillTimer(windowOf(dialog), static_cast<UINT_PTR>(id)) != FALSE;
}

void Win32Backend::windowDestroyed(DialogCore& dialog) {
    const auto it = timers_.find(&dialog);
    if (it == timers_.end()) return;
    HWND window = windowOf(dialog);
    for (int id : it->second) {
        ::KillTimer(window, static_cast<UINT_PTR>(id));
        forgetIdleTimer(dialog, id);
    }
    timers_.erase(it);
}

void Win32Backend::forgetIdleTimer(DialogCore& dialog, int id) {
    const auto it = std::find(idleTimers_.begin(), idleTimers_.end(), IdleTimer{&dialog, id});
    if (it != idleTimers_.end()) idleTimers_.erase(it);
}

bool Win32Backend::idleTimer(HWND window, WPARAM id) const {
    return std::any_of(idleTimers_.begin(), idleTimers_.end(), [&](const IdleTimer& timer) {
        return static_cast<WPARAM>(timer.second) == id && windowOf(*timer.first) == window;
    });
}

void Win32Backend::fireIdleTimers() {
    // A handler may kill, arm or destroy any of them: each one still armed fires, in arming order.
    const std::vector<IdleTimer> due = idleTimers_;
    for (const IdleTimer& timer : due) {
        if (std::find(idleTimers_.begin(), idleTimers_.end(), timer) != idleTimers_.end()) {
            timer.first->timerFired(timer.second);
        }
    }
}

int Win32Backend::messageBox(DialogCore* owner, const std::string& text, const std::string& caption,
                             MessageBoxType type) {
    return onUiThread(owner, 0, [&] {  // 0: the owner's window is gone, no box
        const NormalCursor normal(*this);
        return showMessageBox(ownerWindow(owner), windowsText(text), windowsText(caption),
                              messageBoxStyle(type));
    });
}

std::optional<std::string> Win32Backend::openFile(DialogCore* owner, const std::string& filter) {
    return chooseFile(owner, filter, false);
}

std::optional<std::string> Win32Backend::saveFile(DialogCore* owner, const std::string& filter) {
    return chooseFile(owner, filter, true);
}

std::optional<std::string> Win32Backend::chooseFile(DialogCore* owner, const std::string& filter,
                                                    bool save) {
    return onUiThread(owner, std::optional<std::string>(), [&]() -> std::optional<std::string> {
        const NormalCursor normal(*this);
        const std::wstring filters = fileDialogFilter(filter);
        // A name saved without an extension gets the chosen filter's, or this one.
        const std::wstring extension = windowsText(detail::defaultExtension(filter));
        std::wstring path(32768, L'\0');
        OPENFILENAMEW dialog{};
        dialog.lStructSize = sizeof(dialog);
        dialog.hwndOwner = ownerWindow(owner);
        dialog.lpstrFilter = filters.c_str();
        dialog.lpstrFile = path.data();
        dialog.nMaxFile = static_cast<DWORD>(path.size());
        if (save && !extension.empty()) dialog.lpstrDefExt = extension.c_str();
        dialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY |
                       (save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
        if (!(save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog))) return std::nullopt;
        path.resize(path.find(L'\0'));
        // The path goes on as a narrow text, in the ANSI code page; a name the code page cannot
        // hold would come out with "?" or a look-alike letter in it, another file's name or none.
        std::optional<std::string> narrow = text::narrowOfWideExactly(utf16Of(path));
        if (!narrow) {
            MessageBoxW(dialog.hwndOwner, (kNameNotInCodePage + path + kChooseAnother).c_str(),
                        windowsText(AppTitle()).c_str(), MB_OK | MB_ICONEXCLAMATION);
        }
        return narrow;
    });
}

void Win32Backend::pause(unsigned ms) {
    const bool uiThread = calls().onUiThread();
    if (uiThread) setBusy(true);
    Sleep(ms);
    if (uiThread) setBusy(false);
}

void Win32Backend::setBusy(bool busy) {
    if (busy) {
        HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        if (busyDepth_++ == 0) cursorBeforeBusy_ = previous;
    } else if (busyDepth_ > 0 && --busyDepth_ == 0) {
        SetCursor(cursorBeforeBusy_ != nullptr ? cursorBeforeBusy_
                                               : LoadCursorA(nullptr, IDC_ARROW));
    }
}

LocalTime Win32Backend::localTime() {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return {now.wYear,   now.wMonth,  now.wDay,          now.wHour,
            now.wMinute, now.wSecond, now.wMilliseconds, now.wDayOfWeek};
}

}  // namespace qhn::ui::win32
