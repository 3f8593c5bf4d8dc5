#include "ui/call_queue.h"

namespace qhn::ui::detail {

CallQueue::CallQueue() : uiThread_(std::this_thread::get_id()) {}

bool CallQueue::run(const void* target, const std::function<void()>& fn) {
    if (onUiThread()) {
        fn();
        return true;
    }
    Pending pending{target, &fn};
    std::function<void()> waker;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_.count(target) == 0) return false;
        queue_.push_back(&pending);
        waker = waker_;
    }
    changed_.notify_all();
    if (waker) waker();
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return pending.finished; });
    return pending.fn != nullptr;
}

void CallQueue::open(const void* target) {
    std::lock_guard<std::mutex> lock(mutex_);
    open_.insert(target);
}

void CallQueue::close(const void* target) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_.erase(target);
        for (auto it = queue_.begin(); it != queue_.end();) {
            if ((*it)->target == target) {
                (*it)->fn = nullptr;  // tells the waiting caller that its call was dropped
                (*it)->finished = true;
                it = queue_.erase(it);
            } else {
                ++it;
            }
        }
    }
    changed_.notify_all();
}

int CallQueue::serve() {
    int count = 0;
    for (;;) {
        Pending* pending = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (queue_.empty()) return count;
            pending = queue_.front();
            queue_.pop_front();
        }
        (*pending->fn)();
        {
            std::lock_guard<std::mutex> lock(mutex_);
            pending->finished = true;
            ++served_;
        }
        changed_.notify_all();
        ++count;
    }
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
