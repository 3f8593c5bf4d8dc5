#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace qhn::device_utility {

// The device's events for the Event page, in the order they came: system alarms (their bits)
// and sleep-key presses. Holds at most kCapacity of them: the oldest make room and are counted
// as dropped. At most one press waits at a time; presses that come while one waits collapse
// into it. Adding is O(1) and never allocates, so the library's callbacks may add at any rate.
class DeviceEvents {
  public:
    static constexpr std::size_t kCapacity = 100;

    struct Event {
        enum class Kind : std::uint8_t { kAlarm, kSleepKey };
        Kind kind = Kind::kAlarm;
        std::uint8_t alarms = 0;
    };

    void AddAlarms(std::uint8_t alarms);
    void AddSleepKey();
    // Adds the other's events after these, in order, and its count of dropped events.
    void Append(const DeviceEvents& other);

    bool Empty() const { return count_ == 0; }
    std::size_t Size() const { return count_; }
    // The oldest event, looked at or taken out; only when not empty.
    const Event& Front() const { return ring_[first_]; }
    Event PopFront();
    // Events that made room for newer ones.
    std::uint64_t Dropped() const { return dropped_; }

  private:
    void Push(Event event);
    const Event& At(std::size_t i) const { return ring_[(first_ + i) % kCapacity]; }

    std::array<Event, kCapacity> ring_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::uint64_t dropped_ = 0;
    bool keyWaiting_ = false;
};

}  // namespace qhn::device_utility
