#include "callback_dispatcher.h"

#include <system_error>

namespace qhn::device_sim {

CallbackDispatcher::~CallbackDispatcher() { stop(); }

void CallbackDispatcher::setKeyCallback(KeyCallBack callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    key_ = callback;
}

void CallbackDispatcher::setSystemAlarmCallback(SystemAlarmCallBack callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    systemAlarm_ = callback;
}

void CallbackDispatcher::setBatteryCallback(BatteryCallBack callback) {
    std::lock_guard<std::mutex> lock(mutex_);
    battery_ = callback;
}

void CallbackDispatcher::clearCallbacks() {
    std::lock_guard<std::mutex> lock(mutex_);
    key_ = nullptr;
    systemAlarm_ = nullptr;
    battery_ = nullptr;
}

bool CallbackDispatcher::start() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (running_) return true;
    if (thread_.joinable()) thread_.detach();  // a thread stopped from its own callback
    pin_ = std::make_unique<process::ModulePin>();
    try {
        // The new thread blocks on mutex_ until start() returns, by which time generation_ has
        // reached the value passed here. Raising it after the thread exists leaves it unchanged
        // when creation throws.
        thread_ = std::thread(&CallbackDispatcher::run, this, generation_ + 1);
    } catch (const std::system_error&) {
        pin_.reset();
        return false;
    }
    ++generation_;
    running_ = true;
    return true;
}

void CallbackDispatcher::stop() {
    std::thread finishing;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
        ++generation_;
        queue_.clear();
        // Taken out under the lock but joined after its release: run() needs mutex_ to see the new
        // generation and finish, so joining while holding it would hang.
        finishing.swap(thread_);
    }
    wake_.notify_all();
    idle_.notify_all();
    if (!finishing.joinable()) return;
    if (finishing.get_id() == std::this_thread::get_id()) {
        finishing.detach();
        return;
    }
    finishing.join();
    // The caller holds the library too, so releasing the pin never unloads it from under us.
    std::unique_ptr<process::ModulePin> released;
    std::lock_guard<std::mutex> lock(mutex_);
    // Another thread may have called start() during the join; the pin then belongs to the new run
    // and stays. released is declared before the lock, so the pin is destroyed after mutex_ is
    // unlocked.
    if (!running_) released = std::move(pin_);
}

void CallbackDispatcher::post(Event event) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!running_) return;
        queue_.push_back(event);
    }
    wake_.notify_one();
}

void CallbackDispatcher::waitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (std::this_thread::get_id() == deliveryThread_) return;  // would wait for itself
    idle_.wait(lock, [this] { return queue_.empty() && delivering_ == 0; });
}

void CallbackDispatcher::run(uint64_t generation) {
    std::unique_lock<std::mutex> lock(mutex_);
    deliveryThread_ = std::this_thread::get_id();
    while (true) {
        wake_.wait(lock, [&] { return generation_ != generation || !queue_.empty(); });
        if (generation_ != generation) break;
        const Event event = queue_.front();
        queue_.pop_front();
        deliver(event, lock);
        if (queue_.empty()) idle_.notify_all();
    }
    // After a stop from within a callback, a newer thread may already have put its own id here,
    // and that one must stay.
    if (deliveryThread_ == std::this_thread::get_id()) deliveryThread_ = std::thread::id();
}

void CallbackDispatcher::deliver(const Event& event, std::unique_lock<std::mutex>& lock) {
    // Copied while locked, so a setter called during the callback affects the next delivery, not
    // this one. With the lock released, the callback may itself call the setters, post() or
    // stop().
    const KeyCallBack key = key_;
    const SystemAlarmCallBack systemAlarm = systemAlarm_;
    const BatteryCallBack battery = battery_;
    ++delivering_;
    lock.unlock();
    switch (event.kind) {
        case EventKind::Key:
            if (key != nullptr) key();
            break;
        case EventKind::SystemAlarm:
            if (systemAlarm != nullptr) systemAlarm(event.value);
            break;
        case EventKind::Battery:
            if (battery != nullptr) battery(event.value);
            break;
    }
    lock.lock();
    --delivering_;
}

}  // namespace qhn::device_sim
