// Runs the device's RTC while the library is loaded: at every new second of the clock, its time
// and alarm are brought into the device state, so that the control API reads them as they stand
// even while the program makes no call.

#include <condition_variable>
#include <mutex>
#include <thread>

#include "device_rtc.h"
#include "simulator.h"

namespace qhn::device_sim {
namespace {

class RtcTicker {
  public:
    RtcTicker() {
        // Created first, so that both outlive the thread at unload.
        Simulator::instance();
        deviceRtc();
        thread_ = std::thread([this] { run(); });
    }
    ~RtcTicker() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    RtcTicker(const RtcTicker&) = delete;
    RtcTicker& operator=(const RtcTicker&) = delete;

  private:
    void run() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!stopping_) {
            lock.unlock();
            const auto next =
                Simulator::instance().control([](DeviceState& state, FaultPlan&, CallLog&) {
                    const auto now = DeviceRtc::Clock::now();
                    deviceRtc().sync(state, now);
                    return deviceRtc().nextTick(now);
                });
            lock.lock();
            wake_.wait_until(lock, next, [this] { return stopping_; });
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

const RtcTicker rtcTicker;

}  // namespace
}  // namespace qhn::device_sim
