#include "device_events.h"

namespace qhn::device_utility {

void DeviceEvents::AddAlarms(std::uint8_t alarms) { Push({Event::Kind::kAlarm, alarms}); }

void DeviceEvents::AddSleepKey() {
    if (keyWaiting_) return;
    Push({Event::Kind::kSleepKey, 0});
    keyWaiting_ = true;
}

void DeviceEvents::Append(const DeviceEvents& other) {
    dropped_ += other.dropped_;
    for (std::size_t i = 0; i < other.count_; ++i) {
        const Event& event = other.At(i);
        if (event.kind == Event::Kind::kSleepKey) {
            AddSleepKey();
        } else {
            AddAlarms(event.alarms);
        }
    }
}

DeviceEvents::Event DeviceEvents::PopFront() {
    const Event event = ring_[first_];
    first_ = (first_ + 1) % kCapacity;
    --count_;
    if (event.kind == Event::Kind::kSleepKey) keyWaiting_ = false;
    return event;
}

void DeviceEvents::Push(Event event) {
    if (count_ == kCapacity) {
        PopFront();
        ++dropped_;
    }
    ring_[(first_ + count_) % kCapacity] = event;
    ++count_;
}

}  // namespace qhn::device_utility
