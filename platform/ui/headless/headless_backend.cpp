/*
 * Keeps windows, timers and the clock in memory, so dialogs run without a display or real waiting.
 * Virtual time moves when a timer fires, when advance() ends or when pause() is called on the UI
 * thread. Timers, modal loops and driven windows share now_, timers_ and active_, and
 * windowDestroyed() clears a dying window's pointers from those lists. Calls queued by other
 * threads run when pump() is reached, so the loops pump between steps. After a timer, settle()
 * must run before the next one, so that an ended driven window is destroyed first.
 */
#include "headless/headless_backend.h"

#include <algorithm>
#include <cstdint>

#include "dialog_core.h"
#include "save_name.h"

namespace qhn::ui::headless {

using detail::defaultExtension;
using detail::DialogCore;
using detail::withDefaultExtension;

namespace {

// Base units of the 8-point dialog font at 96 dots per inch: 6 pixels per character, 13 per line.
constexpr detail::BaseUnits kBaseUnits{6, 13};

// Calendar arithmetic in whole days, the same on every system: no time zone, no daylight
// saving. Days are counted from 1970-01-01 (proleptic Gregorian calendar).
std::int64_t daysFromCivil(int year, int month, int day) {
    // Years are counted from March, which puts the leap day last. For 2024-01-01 the year becomes
    // 2023, era 5, yearOfEra 23, dayOfYear 306 and dayOfEra 8706, giving day 19723.
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const int yearOfEra = static_cast<int>(year - era * 400);
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

LocalTime civilFromSeconds(std::int64_t seconds) {
    // Rounds down for negative input as well: second -1 gives day -1 and secondOfDay 86399, where
    // plain division would give day 0 and a negative time.
    const std::int64_t days = (seconds >= 0 ? seconds : seconds - 86399) / 86400;
    const int secondOfDay = static_cast<int>(seconds - days * 86400);
    const std::int64_t shifted = days + 719468;
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const int dayOfEra = static_cast<int>(shifted - era * 146097);
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthIndex = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    const int month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    const int year = static_cast<int>(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
    // Sunday is 0. The remainder can be as low as -6, so 11 is added to keep it positive: day
    // 19723 leaves 4, and 15 % 7 is 1, a Monday.
    const int weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    return {year, month,  day, secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60,
            0,    weekday};
}

std::int64_t toEpoch(const LocalTime& time) {
    return daysFromCivil(time.year, time.month, time.day) * 86400 + time.hour * 3600 +
           time.minute * 60 + time.second;
}

}  // namespace

// Local time begins at noon on 1 January 2024, so runs are repeatable. The backend that was
// installed before is kept for the destructor to put back.
HeadlessBackend::HeadlessBackend(ScriptedUser* user)
    : user_(user),
      previous_(detail::installBackend(this)),
      startTime_(toEpoch({2024, 1, 1, 12, 0, 0, 0, 1})) {}

HeadlessBackend::~HeadlessBackend() { detail::installBackend(previous_); }

// With a 100 ms timer armed at 0, advance(250) fires it at 100 and 200 and stops at 250.
void HeadlessBackend::advance(unsigned ms) {
    const std::int64_t target = now_ + ms;
    pump();
    while (fireNextTimer(target)) {
        settle();
        pump();
    }
    // A handler may have called pause() and passed the target already; the clock must not go back.
    now_ = std::max(now_.load(), target);
}

// The condition is tested before each timer. On failure the clock stays at the last timer fired
// instead of moving on to the limit.
bool HeadlessBackend::runUntil(const std::function<bool()>& condition, unsigned maxMs) {
    const std::int64_t limit = now_ + maxMs;
    pump();
    while (!condition()) {
        const auto due = nextDue();
        if (!due || *due > limit) return false;
        fireNextTimer(*due);
        settle();
        pump();
    }
    return true;
}

bool HeadlessBackend::runUntilIdle(unsigned maxMs) {
    return runUntil([this] { return timers_.empty(); }, maxMs);
}

void HeadlessBackend::setLocalTime(const LocalTime& start) {
    // Elapsed seconds are taken off because localTime() adds them again: set at now_ 5000, the
    // clock reads start at that moment.
    startTime_ = toEpoch(start) - now_ / 1000;
}

int HeadlessBackend::pump() { return calls().serve(); }

bool HeadlessBackend::pumpUntil(const std::function<bool()>& condition,
                                std::chrono::milliseconds timeout) {
    // This deadline is in real time, since other threads do not follow the virtual clock. No
    // timers fire here.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    pump();
    while (!condition()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::milliseconds(0)) return false;
        calls().waitForCall(std::chrono::duration_cast<std::chrono::milliseconds>(left));
        pump();
    }
    return true;
}

CDialog* HeadlessBackend::activeDialog() const {
    return active_.empty() ? nullptr : active_.back()->owner();
}

bool HeadlessBackend::takesInput(const DialogCore& window) const {
    return openBoxes_ == 0 && !active_.empty() && active_.back() == &window;
}

std::vector<std::pair<int, unsigned>> HeadlessBackend::armedTimers(const CDialog& dialog) const {
    std::vector<Timer> mine;
    for (const Timer& timer : timers_) {
        if (timer.dialog == dialog.core().get()) mine.push_back(timer);
    }
    // The same order as in fireNextTimer(): due time, then arming order.
    std::sort(mine.begin(), mine.end(), [](const Timer& a, const Timer& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    std::vector<std::pair<int, unsigned>> result;
    for (const Timer& timer : mine) result.emplace_back(timer.id, timer.period);
    return result;
}

detail::BaseUnits HeadlessBackend::baseUnits(const DialogTemplate&) { return kBaseUnits; }

Size HeadlessBackend::textExtent(const DialogTemplate&, const detail::WindowText& text) {
    return {static_cast<int>(text.wide().size()) * kBaseUnits.x, kBaseUnits.y};
}

std::unique_ptr<detail::WindowView> HeadlessBackend::createView(DialogCore&) { return nullptr; }

void HeadlessBackend::runModal(DialogCore& dialog) {
    dialog.setVisible(true);
    active_.push_back(&dialog);
    bool cancelled = false;
    while (!dialog.ended()) {
        pump();
        if (dialog.ended()) break;
        // The limit is now_, so this loop does not move time forward to reach a timer; a step or
        // handler has to do that.
        if (fireNextTimer(now_)) continue;
        const std::function<void()> step = user_ != nullptr ? user_->nextStep() : nullptr;
        if (step) {
            step();
        } else if (!cancelled) {
            cancelled = true;  // the scripted user is done and presses Escape
            dialog.command(kIdCancel);
        } else {
            // Reached when the dialog is still open after Escape and there is again nothing to do;
            // without it the loop would not end.
            dialog.endModal(kIdCancel);  // the dialog refused to close: close it anyway
        }
    }
    popActive(&dialog);
}

void HeadlessBackend::modalEnded(DialogCore&) {}

void HeadlessBackend::setTimer(DialogCore& dialog, int id, unsigned periodMs) {
    if (periodMs == 0) periodMs = kMinimumTimerPeriodMs;
    // Arming an id again replaces its timer, so a dialog has at most one timer per id and the
    // period starts afresh.
    killTimer(dialog, id);
    timers_.push_back({&dialog, id, periodMs, now_ + periodMs, timerOrder_++});
}

bool HeadlessBackend::killTimer(DialogCore& dialog, int id) {
    const auto it = std::find_if(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return timer.dialog == &dialog && timer.id == id;
    });
    if (it == timers_.end()) return false;
    timers_.erase(it);
    return true;
}

// The lists hold raw pointers, so they must all forget the window here. settle() also depends on
// this to finish.
void HeadlessBackend::windowDestroyed(DialogCore& dialog) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&](const Timer& timer) { return timer.dialog == &dialog; }),
                  timers_.end());
    driven_.erase(std::remove(driven_.begin(), driven_.end(), &dialog), driven_.end());
    popActive(&dialog);
}

int HeadlessBackend::messageBox(DialogCore* owner, const std::string& text,
                                const std::string& caption, MessageBoxType type) {
    if (!calls().onUiThread()) {  // shown by the UI thread, as a window system does
        return onUiThread(owner, 0, [&] { return messageBox(owner, text, caption, type); });
    }
    // The answer is fetched before the box counts as open. While whileOpen runs, openBoxes_ is
    // above zero and takesInput() refuses all windows.
    const ScriptedUser::MessageBoxAnswer answer =
        user_ != nullptr ? user_->messageBox(caption, text) : ScriptedUser::MessageBoxAnswer{};
    // The box's own message loop serves calls queued for the UI thread while it is open.
    ++openBoxes_;
    pump();
    if (answer.whileOpen) answer.whileOpen();
    pump();
    --openBoxes_;
    return answer.result;
}

std::optional<std::string> HeadlessBackend::openFile(DialogCore* owner, const std::string& filter) {
    if (!calls().onUiThread()) {
        return onUiThread(owner, std::optional<std::string>(),
                          [&] { return openFile(owner, filter); });
    }
    return user_ != nullptr ? user_->openFile(filter) : std::nullopt;
}

std::optional<std::string> HeadlessBackend::saveFile(DialogCore* owner, const std::string& filter) {
    if (!calls().onUiThread()) {
        return onUiThread(owner, std::optional<std::string>(),
                          [&] { return saveFile(owner, filter); });
    }
    if (user_ == nullptr) return std::nullopt;
    // The user's answer is what was typed: the dialog adds the filter's extension as the
    // system's save dialogs do.
    const std::optional<std::string> typed = user_->saveFile(filter);
    // Cancel has to leave before the extension is added, or there would be no name to extend.
    if (!typed) return std::nullopt;
    return withDefaultExtension(*typed, defaultExtension(filter));
}

void HeadlessBackend::pause(unsigned ms) {
    // On another thread this returns at once and leaves the clock alone.
    if (calls().onUiThread()) now_ += ms;  // timers that fall due meanwhile fire afterwards
}

void HeadlessBackend::setBusy(bool busy) {
    if (busy) {
        // Calls of true, true, false, false count as one period. A surplus false is ignored, so
        // the depth stays at zero or above.
        if (busyDepth_++ == 0) ++busyPeriods_;
    } else if (busyDepth_ > 0) {
        --busyDepth_;
    }
}

LocalTime HeadlessBackend::localTime() {
    // now_ is read once so that seconds and milliseconds belong to the same instant: 61250 gives
    // 12:01:01.250 with the default start.
    const std::int64_t ms = now_;
    LocalTime time = civilFromSeconds(startTime_ + ms / 1000);
    time.millisecond = static_cast<int>(ms % 1000);
    return time;
}

void HeadlessBackend::openDriven(DialogCore* dialog) {
    driven_.push_back(dialog);
    active_.push_back(dialog);
}

void HeadlessBackend::closeDriven(DialogCore* dialog) { dialog->destroy(); }

// The search starts over after each destroy(), because removal from driven_ invalidates the
// iterator.
void HeadlessBackend::settle() {
    // Destroying a window removes it from driven_.
    for (;;) {
        const auto it = std::find_if(driven_.begin(), driven_.end(),
                                     [](DialogCore* dialog) { return dialog->ended(); });
        if (it == driven_.end()) return;
        (*it)->destroy();
    }
}

void HeadlessBackend::popActive(DialogCore* dialog) {
    active_.erase(std::remove(active_.begin(), active_.end(), dialog), active_.end());
}

bool HeadlessBackend::fireNextTimer(std::int64_t limit) {
    const auto it =
        std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
    if (it == timers_.end() || it->due > limit) return false;
    // An overdue timer, for example after pause(), fires at the present time.
    now_ = std::max(now_.load(), it->due);
    // Copied first, because the handler may arm or kill timers and so invalidate the iterator.
    DialogCore* dialog = it->dialog;
    const int id = it->id;
    // Periodic: the next tick falls one period after this one, unless the handler re-arms it.
    it->due = now_ + it->period;
    it->order = timerOrder_++;
    dialog->timerFired(id);
    return true;
}

std::optional<std::int64_t> HeadlessBackend::nextDue() const {
    std::optional<std::int64_t> due;
    for (const Timer& timer : timers_) {
        if (!due || timer.due < *due) due = timer.due;
    }
    return due;
}

}  // namespace qhn::ui::headless
