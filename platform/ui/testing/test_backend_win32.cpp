/*
 * Runs dialogs in Windows windows and looks at them from a thread timer. doModalWatched points
 * watched at a Watch on its stack and enters DoModal, whose message loop calls look until the
 * check has run or the deadline has passed. Runs can nest, as the outer Watch is put back
 * afterwards. All of it has to stay on one thread, because watched is a plain global and a thread
 * timer fires only on the thread that set it.
 */
#include "ui_testing/test_backend_win32.h"

#include <chrono>

#include "dialog_core.h"
#include "text/system_code_page.h"
#include "ui_testing/checks_win32.h"
#include "win32/win32_backend.h"

namespace qhn::ui::win32 {

namespace {

constexpr auto kGenerous = std::chrono::seconds(60);
constexpr UINT kPollMs = 20;

// A dialog in its modal loop, looked at by a thread timer: the loop of the dialog manager, of a
// message box or of a file dialog runs it alike.
struct Watch {
    CDialog* dialog = nullptr;
    std::function<void()> check;  // run once the window is on the screen; none: only the deadline
    std::function<bool()> ready;
    std::chrono::steady_clock::time_point deadline;
};
// The innermost run's Watch. While runs are nested, the outer run's timer calls look as well and
// also sees the inner Watch.
Watch* watched = nullptr;

void CALLBACK look(HWND, UINT, UINT_PTR, DWORD) {
    Watch& watch = *watched;
    // Tested first, so that the deadline also holds for a run without a check and for one whose
    // ready never becomes true.
    if (std::chrono::steady_clock::now() > watch.deadline) {
        watch.dialog->EndDialog(TestBackend::kStillOpen);
        return;
    }
    if (!watch.check) return;
    HWND window = Win32Backend::windowOf(*watch.dialog->core());
    // Too early: the next tick looks again.
    if (window == nullptr || !IsWindowVisible(window) || (watch.ready && !watch.ready())) return;
    // The check may pump messages itself, through runUntil for example, and look would then be
    // entered again. Emptying watch.check beforehand keeps the check from running twice, and the
    // local copy keeps it alive during the call. The explicit reset is needed because a moved-from
    // std::function has no specified content.
    const std::function<void()> check = std::move(watch.check);
    watch.check = {};
    check();
    watch.dialog->EndDialog(kIdOk);
}

int doModalWatched(CDialog& dialog, std::function<void()> check, std::function<bool()> ready) {
    Watch watch{&dialog, std::move(check), std::move(ready),
                std::chrono::steady_clock::now() + kGenerous};
    Watch* const outer = watched;
    watched = &watch;
    // Without a window the passed id is ignored and SetTimer returns a new one, which KillTimer
    // needs.
    const UINT_PTR timer = SetTimer(nullptr, 0, kPollMs, look);
    const int result = dialog.DoModal();
    KillTimer(nullptr, timer);
    watched = outer;
    return result;
}

}  // namespace

TestBackend::TestBackend() : backend_(std::make_unique<Win32Backend>()) {}

// Destroying the unique_ptr needs the complete Win32Backend.
TestBackend::~TestBackend() = default;

int TestBackend::runShown(CDialog& dialog, const std::function<void()>& check,
                          const std::function<bool()>& ready) {
    return doModalWatched(dialog, check, ready);
}

int TestBackend::runModal(CDialog& dialog) { return doModalWatched(dialog, {}, {}); }

bool TestBackend::runUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kGenerous;
    for (;;) {
        MSG message;
        // No window filter, so the timers of this thread are served as well.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (condition()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Wakes at once for a message and after a millisecond without one, so a condition changed
        // by another thread is noticed too.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_ALLINPUT);
    }
}

void TestBackend::selectTab(CDialog& dialog, int tabsId, int index) {
    win32::selectTab(dialog, tabsId, index);
}

std::string TestBackend::caption(const CDialog& dialog) const {
    HWND window = Win32Backend::windowOf(*dialog.core());
    // Holds up to 255 characters and the closing null; a longer caption is cut.
    wchar_t text[256]{};
    GetWindowTextW(window, text, 256);
    const std::wstring wide(text);
    // On Windows wchar_t has 16 bits, so the units carry over one to one.
    return text::narrowOfWide(std::u16string(wide.begin(), wide.end()));
}

Size TestBackend::clientSize(const CDialog& dialog) const {
    RECT client{};
    GetClientRect(Win32Backend::windowOf(*dialog.core()), &client);
    return {client.right - client.left, client.bottom - client.top};
}

Size TestBackend::templateSize(const CDialog& dialog) const {
    RECT size{0, 0, dialog.Template().width, dialog.Template().height};
    // Converts in place with the font of the open dialog. Left and top are 0, so right and bottom
    // come out as the size.
    MapDialogRect(Win32Backend::windowOf(*dialog.core()), &size);
    return {size.right, size.bottom};
}

std::vector<std::string> TestBackend::layoutFaults(
    const CDialog& dialog, const std::set<std::string>& shortOfRoomOnWindows) {
    return win32::layoutFaults(dialog, shortOfRoomOnWindows);
}

std::vector<std::string> TestBackend::pageFaults(const CDialog& host, int tabsId,
                                                 const CDialog& page) {
    return pagePlacementFaults(host, tabsId, page);
}

bool TestBackend::saveScreenshot(const CDialog& dialog, const std::string& pathWithoutExtension) {
    return win32::saveScreenshot(dialog, pathWithoutExtension + ".bmp");
}

}  // namespace qhn::ui::win32
