#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace qhn::ui::detail {

// Carries calls from other threads to the UI thread, as the window system does for messages
// sent (run) or posted (post) to a window of another thread. A call names a target (a window);
// once the target is closed, its queued calls are dropped and new ones return at once without
// effect. Sent and posted calls are served together, in the order they were queued.
class CallQueue {
  public:
    CallQueue();  // the constructing thread is the UI thread

    bool onUiThread() const { return std::this_thread::get_id() == uiThread_; }

    // Runs fn on the UI thread: at once when called there, else queued while the caller waits.
    // Returns false when the target is closed and fn did not run.
    bool run(const void* target, const std::function<void()>& fn);
    // Queues fn for the UI thread and returns at once, also when called there. Returns false
    // (fn dropped) when the target is closed.
    bool post(const void* target, std::function<void()> fn);

    void open(const void* target);
    void close(const void* target);

    // UI thread: runs the calls queued so far (not those queued meanwhile); returns how many ran.
    int serve();
    // UI thread: waits until a call is queued or the timeout passes; true when one is queued.
    bool waitForCall(std::chrono::milliseconds timeout);
    // Number of calls served since construction.
    std::uint64_t servedCount() const;

    // Called (outside the lock) after a call is queued, so an event loop can serve it.
    void setWaker(std::function<void()> waker);

  private:
    struct Pending {
        const void* target;
        const std::function<void()>* fn;
        bool finished = false;
    };
    // A queued call: either a sent one whose caller waits, or a posted one that owns its work.
    struct Entry {
        const void* target = nullptr;
        Pending* sent = nullptr;
        std::function<void()> posted;
    };

    std::thread::id uiThread_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Entry> queue_;
    std::set<const void*> open_;
    std::uint64_t served_ = 0;
    std::function<void()> waker_;
};

}  // namespace qhn::ui::detail
