/*
 * Passes calls from other threads to the thread that constructed the queue. run and post append an
 * entry under the mutex if its target is open, then notify and call the waker after unlocking; the
 * UI thread takes the entries out in serve. A caller in run sleeps until serve or close marks its
 * record finished. These callers and waitForCall share one condition variable, hence notify_all.
 */
#include "call_queue.h"

namespace qhn::ui::detail {

CallQueue::CallQueue() : uiThread_(std::this_thread::get_id()) {}

bool CallQueue::run(const void* target, const std::function<void()>& fn) {
    // Queuing here would deadlock, as the UI thread would wait for a call that it has to serve
    // itself. This path does not look at open_.
    if (onUiThread()) {
        fn();
        return true;
    }
    Pending pending{target, &fn};
    std::function<void()> waker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_.count(target) == 0) return false;
        queue_.push_back({target, &pending, {}});
        // Copied under the lock and called after it, so a waker may use the queue without blocking
        // on the mutex.
        waker = waker_;
    }
    changed_.notify_all();
    if (waker) waker();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return pending.finished; });
    return pending.fn != nullptr;
}

bool CallQueue::post(const void* target, std::function<void()> fn) {
    std::function<void()> waker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_.count(target) == 0) return false;
        queue_.push_back({target, nullptr, std::move(fn)});
        waker = waker_;
    }
    changed_.notify_all();
    if (waker) waker();
    return true;
}

void CallQueue::open(const void* target) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.insert(target);
}

void CallQueue::close(const void* target) {
    std::deque<Entry> dropped;  // posted work is destroyed outside the lock
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_.erase(target);
        for (auto it = queue_.begin(); it != queue_.end();) {
            if (it->target != target) {
                ++it;
                continue;
            }
            if (it->sent != nullptr) {
                it->sent->fn = nullptr;  // tells the waiting caller that its call was dropped
                it->sent->finished = true;
            }
            dropped.push_back(std::move(*it));
            it = queue_.erase(it);
        }
    }
    changed_.notify_all();
}

int CallQueue::serve() {
    // Only the calls queued before serving began: a thread that keeps posting must not keep the
    // UI thread here forever.
    std::size_t limit = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        limit = queue_.size();
    }
    int count = 0;
    for (std::size_t taken = 0; taken < limit; ++taken) {
        Entry entry;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // A call run by this loop may itself serve or close queued entries, so fewer than
            // limit can be left.
            if (queue_.empty()) return count;
            entry = std::move(queue_.front());
            queue_.pop_front();
        }
        if (entry.sent == nullptr) {
            entry.posted();
            std::lock_guard<std::mutex> lock(mutex_);
            ++served_;
        } else {
            (*entry.sent->fn)();
            std::lock_guard<std::mutex> lock(mutex_);
            // Set under the lock so the waiting caller cannot miss it between testing and
            // sleeping. The record lives on that caller's stack and may be gone once the lock is
            // released, so entry.sent must not be used after this block.
            entry.sent->finished = true;
            ++served_;
        }
        changed_.notify_all();
        ++count;
    }
    return count;
}

bool CallQueue::waitForCall(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, timeout, [&] { return !queue_.empty(); });
}

std::uint64_t CallQueue::servedCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return served_;
}

void CallQueue::setWaker(std::function<void()> waker) {
    std::lock_guard<std::mutex> lock(mutex_);
    waker_ = std::move(waker);
}

}  // namespace qhn::ui::detail
