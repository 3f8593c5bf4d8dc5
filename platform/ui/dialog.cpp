/*
 * Puts the public dialog interface on top of a shared DialogCore that holds the window's state.
 * Operations such as MoveWindow or SetTimer pass a lambda to core_->call, which runs it on the UI
 * thread while the window exists and otherwise returns the fallback given first. The window starts
 * in DoModal, which returns once the dialog has ended, or in Create, which makes a child page
 * inside a parent window that must already exist. The virtual handlers here are the defaults that
 * the core calls back when a derived class does not override them.
 */
#include "ui/dialog.h"

#include <atomic>

#include "dialog_core.h"
#include "ui/application.h"

namespace qhn::ui {

using detail::Backend;
using detail::currentBackend;
using detail::DialogCore;

void SystemMenu::AppendSeparator() { entries_.push_back({true, 0, {}}); }

void SystemMenu::AppendItem(unsigned command, const std::string& text) {
    entries_.push_back({false, command, text});
}

CDialog::CDialog(const DialogTemplate& dialogTemplate, CDialog* parent)
    : template_(dialogTemplate),
      parent_(parent),
      core_(std::make_shared<DialogCore>(*this, dialogTemplate)) {}

CDialog::~CDialog() {
    // Virtual handlers no longer reach the derived class here; OnDestroy runs as CDialog's.
    DestroyWindow();
    // Control handles may keep the core alive after this object, so its back pointer is cleared
    // and later events find no owner to call.
    core_->ownerGone();
    if (GetMainWindow() == this) SetMainWindow(nullptr);
}

// Returns -1 without a backend or when the window already exists, so a dialog cannot be run twice
// at once.
int CDialog::DoModal() {
    if (currentBackend() == nullptr || core_->exists()) return -1;
    core_->create(parent_ != nullptr ? parent_->core_.get() : nullptr, 0, false);
    // OnInitDialog runs inside create and may already call EndDialog; the loop is then skipped.
    if (!core_->ended()) currentBackend()->runModal(*core_);
    // Read before destroy, because OnDestroy can still call EndDialog and replace the result.
    const int result = core_->result();
    core_->destroy();
    return result;
}

// Only records the result and ends the loop; DoModal destroys the window afterwards.
void CDialog::EndDialog(int result) {
    core_->call(0, [&] {
        core_->endModal(result);
        return 0;
    });
}

bool CDialog::Create(CDialog& parent, int hostId) {
    if (currentBackend() == nullptr || core_->exists() || !parent.core_->exists()) return false;
    parent_ = &parent;
    // Passing true registers the page with its parent, which destroys it along with itself.
    core_->create(parent.core_.get(), hostId, true);
    return true;
}

void CDialog::DestroyWindow() {
    core_->call(0, [&] {
        core_->destroy();
        return 0;
    });
}

bool CDialog::IsWindow() const {
    return core_->call(false, [] { return true; });
}

bool CDialog::OnInitDialog() { return true; }
void CDialog::OnTimer(int) {}
void CDialog::OnDestroy() {}
void CDialog::OnOK() { EndDialog(kIdOk); }
void CDialog::OnCancel() { EndDialog(kIdCancel); }

void CDialog::OnSysCommand(unsigned command) {
    // The low four bits are dropped before comparing, so 0xF063 is handled as 0xF060.
    switch (command & 0xFFF0) {
        case kScClose:
            // Closing goes through the message map as a Cancel click, so a handler mapped to
            // kIdCancel runs instead of OnCancel.
            core_->command(kIdCancel);
            break;
        case kScMinimize:
            core_->setIconic(true);
            break;
        case kScRestore:
            core_->setIconic(false);
            break;
        default:
            break;
    }
}

void CDialog::OnPaint(PaintContext&) {}

std::shared_ptr<const Icon> CDialog::OnQueryDragIcon() { return nullptr; }

void CDialog::MapNotify(int id, Notification what, std::function<void()> handler) {
    core_->map(id, what, std::move(handler));
}

void CDialog::SetTimer(int id, unsigned periodMs) {
    core_->call(0, [&] {
        currentBackend()->setTimer(*core_, id, periodMs);
        return 0;
    });
}

bool CDialog::KillTimer(int id) {
    return core_->call(false, [&] { return currentBackend()->killTimer(*core_, id); });
}

int CDialog::MessageBox(const std::string& text, const std::string& caption, MessageBoxType type) {
    Backend* backend = currentBackend();
    if (backend == nullptr) return 0;
    return backend->messageBox(core_.get(), text, caption.empty() ? AppTitle() : caption, type);
}

std::optional<std::string> CDialog::OpenFileDialog(const std::string& filter) {
    Backend* backend = currentBackend();
    if (backend == nullptr) return std::nullopt;
    return backend->openFile(core_.get(), filter);
}

std::optional<std::string> CDialog::SaveFileDialog(const std::string& filter) {
    Backend* backend = currentBackend();
    if (backend == nullptr) return std::nullopt;
    return backend->saveFile(core_.get(), filter);
}

void CDialog::Pause(unsigned ms) { ui::Pause(ms); }

void CDialog::PostCall(std::function<void()> fn) {
    // Without a backend fn is dropped; otherwise it is queued under this core, the same key that
    // create opens and destroy closes.
    if (Backend* backend = currentBackend()) backend->calls().post(core_.get(), std::move(fn));
}

void CDialog::SetWindowText(const std::string& caption) {
    core_->call(0, [&] {
        core_->setCaption(caption);
        return 0;
    });
}

std::string CDialog::GetWindowText() const {
    return core_->call(std::string(), [&] { return core_->caption(); });
}

void CDialog::ShowWindow(bool show) {
    core_->call(0, [&] {
        core_->setVisible(show);
        return 0;
    });
}

bool CDialog::IsWindowVisible() const {
    return core_->call(false, [&] { return core_->visible(); });
}

void CDialog::MoveWindow(const Rect& rect, bool repaint) {
    core_->call(0, [&] {
        core_->move(rect, repaint);
        return 0;
    });
}

Rect CDialog::GetWindowRect() const {
    return core_->call(Rect{}, [&] { return core_->windowRect(); });
}

Rect CDialog::GetClientRect() const {
    return core_->call(Rect{}, [&] {
        // Moves the window rectangle to the origin: {10, 20, 110, 80} becomes {0, 0, 100, 60}.
        const Rect& window = core_->windowRect();
        return Rect{0, 0, window.width(), window.height()};
    });
}

Rect CDialog::MapDialogRect(const Rect& dialogUnits) const {
    return core_->call(Rect{}, [&] { return core_->toPixels(dialogUnits); });
}

void CDialog::RedrawNow() {
    core_->call(0, [&] {
        core_->repaintNow();
        return 0;
    });
}

bool CDialog::IsIconic() const {
    return core_->call(false, [&] { return core_->iconic(); });
}

void CDialog::SetIcon(std::shared_ptr<const Icon> icon, bool big) {
    core_->call(0, [&] {
        core_->setIcon(icon, big);
        return 0;
    });
}

std::shared_ptr<const Icon> CDialog::GetIcon(bool big) const {
    return core_->call(std::shared_ptr<const Icon>(), [&] { return core_->icon(big); });
}

SystemMenu* CDialog::GetSystemMenu() {
    // The menu lives in the core, not the window, so items can be added before the window is
    // created.
    if ((template_.style & DialogStyle::SystemMenu) == 0) return nullptr;
    return &core_->systemMenu();
}

namespace {
// Does not own the dialog; the destructor resets it if it still points there. Being atomic, it can
// be read and replaced from several threads without a data race.
std::atomic<CDialog*> mainWindow{nullptr};
}

CDialog* GetMainWindow() { return mainWindow.load(); }
void SetMainWindow(CDialog* dialog) { mainWindow.store(dialog); }

}  // namespace qhn::ui
