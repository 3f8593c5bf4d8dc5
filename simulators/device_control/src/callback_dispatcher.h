#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "device_control/qhn5876.h"
#include "process/module_pin.h"

namespace qhn::device_sim {

// Delivers device events to the registered callbacks from a thread of its own, never while
// holding its lock. Runs from start() (Connect) to stop() (Disconnect); after stop() has
// returned no callback is running or will run. While its thread runs it keeps the library
// loaded (process/module_pin.h): unloading the library while connected then leaves it mapped
// instead of joining the thread under the system's loader lock, which would hang on Windows.
class CallbackDispatcher {
  public:
    enum class EventKind { Key, SystemAlarm, Battery };
    struct Event {
        EventKind kind;
        uint8_t value;
    };

    ~CallbackDispatcher();

    void setKeyCallback(KeyCallBack callback);
    void setSystemAlarmCallback(SystemAlarmCallBack callback);
    void setBatteryCallback(BatteryCallBack callback);
    void clearCallbacks();

    // False when the thread cannot be started.
    bool start();
    // Drops pending events and waits for a callback in progress to return. Called from within
    // a callback it cannot wait for itself: the thread then ends when that callback returns.
    void stop();
    // Queued while running, dropped otherwise.
    void post(Event event);
    // Returns when nothing is queued or being delivered.
    void waitIdle();

  private:
    void run(uint64_t generation);
    void deliver(const Event& event, std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Event> queue_;
    bool running_ = false;
    int32_t delivering_ = 0;
    uint64_t generation_ = 0;  // each start() begins a new one; older threads end
    std::thread thread_;
    std::thread::id deliveryThread_;
    // Held while a thread runs; released by the thread that stopped it, never by the thread
    // itself (a thread stopped from its own callback leaves it to the next start).
    std::unique_ptr<process::ModulePin> pin_;
    KeyCallBack key_ = nullptr;
    SystemAlarmCallBack systemAlarm_ = nullptr;
    BatteryCallBack battery_ = nullptr;
};

}  // namespace qhn::device_sim
