/*
 * Keeps the process-wide application object, title and backend, and passes message boxes, pauses
 * and clock reads to the installed backend. The pointers are atomic and the title has a mutex, as
 * they may be used from several threads. Neither pointer owns its object. With no backend
 * installed, the calls return 0, do nothing or give a default LocalTime.
 */
#include "ui/application.h"

#include <atomic>
#include <mutex>
#include <utility>

#include "backend.h"

namespace qhn::ui {

namespace {
std::mutex titleMutex;
std::string appTitle;
std::atomic<detail::Backend*> backend{nullptr};
std::atomic<CWinAppEx*> application{nullptr};
}  // namespace

// The object constructed last is the one GetApp() returns.
CWinAppEx::CWinAppEx() { application = this; }

CWinAppEx::~CWinAppEx() {
    CWinAppEx* self = this;
    // Clears the pointer only while it still names this object, so destroying an older one leaves
    // its successor in place.
    application.compare_exchange_strong(self, nullptr);
}

void CWinAppEx::MapCommand(int id, std::function<void()> handler) {
    commands_[id] = std::move(handler);
}

void CWinAppEx::OnCommand(int id) {
    const auto it = commands_.find(id);
    // An id without a handler is ignored.
    if (it == commands_.end()) return;
    const std::function<void()> handler = it->second;  // the handler may remap itself
    handler();
}

void CWinAppEx::OnHelp() { ShowMessageBox(kNoHelpText); }

CWinAppEx* GetApp() { return application.load(); }

std::string AppTitle() {
    std::lock_guard<std::mutex> lock(titleMutex);
    return appTitle;
}

void SetAppTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(titleMutex);
    appTitle = title;
}

int ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxType type) {
    // Loaded once, so the null test and the call use the same pointer.
    detail::Backend* current = detail::currentBackend();
    if (current == nullptr) return 0;
    return current->messageBox(nullptr, text, caption.empty() ? AppTitle() : caption, type);
}

void Pause(unsigned ms) {
    if (detail::Backend* current = detail::currentBackend()) current->pause(ms);
}

LocalTime GetLocalTime() {
    detail::Backend* current = detail::currentBackend();
    return current != nullptr ? current->localTime() : LocalTime{};
}

namespace detail {

Backend* currentBackend() { return backend.load(); }

// Swaps in one step and returns the previous backend, which the caller can install again later.
Backend* installBackend(Backend* next) { return backend.exchange(next); }

}  // namespace detail

}  // namespace qhn::ui
