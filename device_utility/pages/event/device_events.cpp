#include "device_events.h"

namespace qhn::device_utility {

namespace {

// The page stamps lines to the second: presses that agree there show the same line.
bool SameSecond(const ui::LocalTime& a, const ui::LocalTime& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

}  // namespace

void DeviceEvents::AddAlarms(std::uint8_t alarms, const ui::LocalTime& arrived) {
    if (!MakeRoom()) {
        ++dropped_;
        return;
    }
    PushBack({{Event::Kind::kAlarm, alarms, arrived}});
}

void DeviceEvents::AddSleepKey(const ui::LocalTime& arrived) { AddPresses(arrived, 1); }

void DeviceEvents::Append(const DeviceEvents& other) {
    dropped_ += other.dropped_;
    for (std::size_t i = 0; i < other.count_; ++i) {
        const Entry& entry = other.At(i);
        if (entry.event.kind == Event::Kind::kSleepKey) {
            AddPresses(entry.event.arrived, entry.presses);
        } else {
            AddAlarms(entry.event.alarms, entry.event.arrived);
        }
    }
}

DeviceEvents::Event DeviceEvents::PopFront() {
    Entry& front = ring_[first_];
    if (front.event.kind == Event::Kind::kSleepKey && front.presses > 1) {
        --front.presses;
        return front.event;
    }
    first_ = (first_ + 1) % kCapacity;
    --count_;
    return front.event;
}

void DeviceEvents::AddPresses(const ui::LocalTime& arrived, std::uint64_t presses) {
    if (count_ > 0) {
        Entry& newest = At(count_ - 1);
        if (newest.event.kind == Event::Kind::kSleepKey &&
            SameSecond(newest.event.arrived, arrived)) {
            newest.presses += presses;
            return;
        }
    }
    if (!MakeRoom()) {
        At(count_ - 1).presses += presses;
        return;
    }
    PushBack({{Event::Kind::kSleepKey, 0, arrived}, presses});
}

bool DeviceEvents::MakeRoom() {
    if (count_ < kCapacity) return true;
    std::size_t oldestAlarm = 0;
    while (oldestAlarm < count_ && At(oldestAlarm).event.kind != Event::Kind::kAlarm) {
        ++oldestAlarm;
    }
    if (oldestAlarm == count_) return false;
    // The presses before it move up by one, so the order stays.
    for (std::size_t i = oldestAlarm; i > 0; --i) At(i) = At(i - 1);
    first_ = (first_ + 1) % kCapacity;
    --count_;
    ++dropped_;
    return true;
}

void DeviceEvents::PushBack(const Entry& entry) {
    ring_[(first_ + count_) % kCapacity] = entry;
    ++count_;
}

}  // namespace qhn::device_utility
