#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "ui/types.h"

namespace qhn::device_utility {

// The device's events for the Event page, in the order they came, each with the local time it
// came at: system alarms (their bits) and sleep-key presses. Holds at most kCapacity entries, so
// the library's callbacks may add at any rate: adding is bounded work and never allocates.
// When full, the oldest alarm makes room and is counted as dropped. A press is never dropped:
// presses of the same second with nothing between them share one entry and its count, and with
// no alarm left to make room a press joins the newest entry (all presses then) and its time,
// while an alarm is dropped itself.
class DeviceEvents {
  public:
    static constexpr std::size_t kCapacity = 100;

    struct Event {
        enum class Kind : std::uint8_t { kAlarm, kSleepKey };
        Kind kind = Kind::kAlarm;
        std::uint8_t alarms = 0;
        ui::LocalTime arrived{};
    };

    void AddAlarms(std::uint8_t alarms, const ui::LocalTime& arrived);
    void AddSleepKey(const ui::LocalTime& arrived);
    // Adds the other's events after these, in order, and its count of dropped events.
    void Append(const DeviceEvents& other);

    bool Empty() const { return count_ == 0; }
    // The oldest event, looked at or taken out (one press at a time); only when not empty.
    const Event& Front() const { return ring_[first_].event; }
    Event PopFront();
    // Alarms that made room for newer events.
    std::uint64_t Dropped() const { return dropped_; }

  private:
    struct Entry {
        Event event;
        std::uint64_t presses = 0;  // a sleep-key entry: the presses it stands for
    };

    void AddPresses(const ui::LocalTime& arrived, std::uint64_t presses);
    // Frees a slot by dropping the oldest alarm when full; false when full of presses.
    bool MakeRoom();
    void PushBack(const Entry& entry);
    Entry& At(std::size_t i) { return ring_[(first_ + i) % kCapacity]; }
    const Entry& At(std::size_t i) const { return ring_[(first_ + i) % kCapacity]; }

    std::array<Entry, kCapacity> ring_{};
    std::size_t first_ = 0;
    std::size_t count_ = 0;
    std::uint64_t dropped_ = 0;
};

}  // namespace qhn::device_utility
