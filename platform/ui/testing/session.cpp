/*
 * Joins two parts into one test session: a Script, which holds queued answers, idle steps and the
 * log of what was shown, and a HeadlessBackend, which runs the clock, timers and cross-thread
 * calls. The backend gets a pointer to the Script and asks it, as its ScriptedUser, what the user
 * does next. Session's methods only pass calls on to one or the other. Answers and log share a
 * mutex; the idle steps are not locked and belong to the UI thread.
 */
#include "ui_testing/session.h"

#include <deque>
#include <mutex>

#include "headless/headless_backend.h"

namespace qhn::ui::headless {

// The scripted answers and the log of what was shown. Answers may be queued from any thread.
class Session::Script : public ScriptedUser {
  public:
    // Taking the answer and logging it happen under one lock, so boxes shown from several threads
    // are logged in the order they took their answers. The whileOpen callback travels back inside
    // the answer instead of running here, so it may itself queue answers or read the log without
    // deadlocking on the mutex.
    MessageBoxAnswer messageBox(const std::string& caption, const std::string& text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        // Stays in its default state when the queue is empty, and that default is what gets logged
        // and returned.
        MessageBoxAnswer answer;
        if (!messageBoxAnswers_.empty()) {
            answer = std::move(messageBoxAnswers_.front());
            messageBoxAnswers_.pop_front();
        }
        shown_.push_back({Shown::Kind::MessageBox, caption, text, answer.result, std::nullopt});
        return answer;
    }

    std::optional<std::string> openFile(const std::string& filter) override {
        std::lock_guard<std::mutex> lock(mutex_);
        std::optional<std::string> path;
        if (!fileAnswers_.empty()) {
            path = std::move(fileAnswers_.front());
            fileAnswers_.pop_front();
        }
        // The filter goes into the text field, the caption stays empty, and the path is copied so
        // that it can still be returned.
        shown_.push_back({Shown::Kind::FileDialog, {}, filter, 0, path});
        return path;
    }

    // The step leaves the queue before the caller runs it, so a step may add further steps with
    // whenIdle. An empty function means none is left.
    std::function<void()> nextStep() override {
        if (steps_.empty()) return nullptr;
        std::function<void()> step = std::move(steps_.front());
        steps_.pop_front();
        return step;
    }

    void answerMessageBox(MessageBoxAnswer answer) {
        std::lock_guard<std::mutex> lock(mutex_);
        messageBoxAnswers_.push_back(std::move(answer));
    }

    // An empty path is an answer too and uses up a turn: queue nothing, then a path, and the first
    // dialog is cancelled while the second gets the file.
    void answerFileDialog(std::optional<std::string> path) {
        std::lock_guard<std::mutex> lock(mutex_);
        fileAnswers_.push_back(std::move(path));
    }

    // Returns a copy, because a reference would be read after the lock is gone while another
    // thread may be adding entries.
    std::vector<Shown> shown() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return shown_;
    }

    void clearShown() {
        std::lock_guard<std::mutex> lock(mutex_);
        shown_.clear();
    }

    void whenIdle(std::function<void()> step) { steps_.push_back(std::move(step)); }

  private:
    mutable std::mutex mutex_;  // answers and log
    std::deque<MessageBoxAnswer> messageBoxAnswers_;
    std::deque<std::optional<std::string>> fileAnswers_;
    std::vector<Shown> shown_;
    std::deque<std::function<void()>> steps_;  // UI thread only
};

// script_ is declared before backend_, so it exists when its pointer is handed over and is
// destroyed only after the backend that uses it.
Session::Session()
    : script_(std::make_unique<Script>()),
      backend_(std::make_unique<HeadlessBackend>(script_.get())) {}

Session::~Session() = default;

std::int64_t Session::now() const { return backend_->now(); }

int Session::busyPeriods() const { return backend_->busyPeriods(); }

void Session::advance(unsigned ms) { backend_->advance(ms); }

bool Session::runUntil(const std::function<bool()>& condition, unsigned maxMs) {
    return backend_->runUntil(condition, maxMs);
}

bool Session::runUntilIdle(unsigned maxMs) { return backend_->runUntilIdle(maxMs); }

void Session::setLocalTime(const LocalTime& start) { backend_->setLocalTime(start); }

int Session::pump() { return backend_->pump(); }

bool Session::pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    return backend_->pumpUntil(condition, timeout);
}

void Session::answerMessageBox(int result, std::function<void()> whileOpen) {
    script_->answerMessageBox({result, std::move(whileOpen)});
}

void Session::answerFileDialog(std::optional<std::string> path) {
    script_->answerFileDialog(std::move(path));
}

std::vector<Shown> Session::shown() const { return script_->shown(); }

std::vector<std::string> Session::messageTexts() const {
    std::vector<std::string> texts;
    // Loops over a private copy of the log, so the mutex is not held here.
    for (const Shown& entry : shown()) {
        if (entry.kind == Shown::Kind::MessageBox) texts.push_back(entry.text);
    }
    return texts;
}

void Session::clearShown() { script_->clearShown(); }

void Session::whenIdle(std::function<void()> step) { script_->whenIdle(std::move(step)); }

CDialog* Session::activeDialog() const { return backend_->activeDialog(); }

std::vector<std::pair<int, unsigned>> Session::armedTimers(const CDialog& dialog) const {
    return backend_->armedTimers(dialog);
}

}  // namespace qhn::ui::headless
