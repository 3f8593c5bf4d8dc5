/*
 * Runs dialogs without any window, on the session's own idle work and timers. runShown and
 * runModal queue their work with whenIdle before they call DoModal, because DoModal does not
 * return until the dialog has ended. Sizes and faults come from the dialog's core and template.
 */
#include "ui_testing/test_backend_headless.h"

#include <chrono>
#include <cmath>

#include "dialog_core.h"
#include "headless/headless_backend.h"
#include "ui_testing/dialog_driver.h"
#include "ui_testing/template_check.h"

namespace qhn::ui::headless {

int TestBackend::runShown(CDialog& dialog, const std::function<void()>& check,
                          const std::function<bool()>& ready) {
    session_.whenIdle([this, &dialog, check, ready] {
        // The check runs only once ready holds; the dialog is ended either way, so that DoModal
        // returns.
        if (!ready || runUntil(ready)) check();
        dialog.EndDialog(kIdOk);
    });
    return dialog.DoModal();
}

int TestBackend::runModal(CDialog& dialog) {
    // Keeps the session running inside the modal loop until something in the dialog ends it.
    session_.whenIdle([this, &dialog] { runUntil([&] { return dialog.core()->ended(); }); });
    return dialog.DoModal();
}

bool TestBackend::runUntil(const std::function<bool()>& condition) {
    // Measured in real time and looked at only after both ways of waiting have failed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!session_.runUntil(condition)) {
        // No timer left to fire: what comes now comes from other threads, which may also change
        // the condition without calling in.
        if (session_.pumpUntil(condition, std::chrono::milliseconds(1))) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return true;
}

void TestBackend::selectTab(CDialog& dialog, int tabsId, int index) {
    DialogDriver(session_, dialog).select(tabsId, index);
}

std::string TestBackend::caption(const CDialog& dialog) const { return dialog.core()->caption(); }

Size TestBackend::clientSize(const CDialog& dialog) const {
    const Rect& window = dialog.core()->windowRect();
    return {window.width(), window.height()};
}

Size TestBackend::templateSize(const CDialog& dialog) const {
    const DialogTemplate& source = dialog.Template();
    // Four horizontal units make 6 pixels and eight vertical ones make 13. A template of 100 by 50
    // gives 150 by 81, rounded from 81.25; dividing by a double keeps the fraction for lround.
    return {static_cast<int>(std::lround(source.width * 6 / 4.0)),
            static_cast<int>(std::lround(source.height * 13 / 8.0))};
}

std::vector<std::string> TestBackend::layoutFaults(const CDialog& dialog,
                                                   const std::set<std::string>&) {
    return templateFaults(dialog);
}

std::vector<std::string> TestBackend::pageFaults(const CDialog& host, int tabsId,
                                                 const CDialog& page) {
    return pagePlacementFaults(host, tabsId, page);  // its controls are inside: layoutFaults
}

// There is no picture to take, and true lets tests written for several backends go on.
bool TestBackend::saveScreenshot(const CDialog&, const std::string&) { return true; }

}  // namespace qhn::ui::headless
