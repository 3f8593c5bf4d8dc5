/*
 * Keeps the process-wide application title and the installed backend, and forwards message boxes,
 * pauses and clock queries to that backend. With none installed these calls return 0, do nothing
 * or give a default LocalTime. A mutex guards the title; the backend pointer is atomic.
 */
#include "ui/application.h"

#include <atomic>
#include <mutex>

#include "backend.h"

namespace qhn::ui {

namespace {
std::mutex titleMutex;
std::string appTitle;
std::atomic<detail::Backend*> backend{nullptr};
}  // namespace

std::string AppTitle() {
    std::lock_guard<std::mutex> lock(titleMutex);
    return appTitle;
}

void SetAppTitle(const std::string& title) {
    std::lock_guard<std::mutex> lock(titleMutex);
    appTitle = title;
}

int ShowMessageBox(const std::string& text, const std::string& caption, MessageBoxType type) {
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

// exchange swaps and reads in one step, so two concurrent installs cannot both receive the same
// previous backend.
Backend* installBackend(Backend* next) { return backend.exchange(next); }

}  // namespace detail

}  // namespace qhn::ui
