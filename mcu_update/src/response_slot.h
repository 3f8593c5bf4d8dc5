#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>

#include "mcu_protocol/command_table.h"
#include "sync/manual_reset_event.h"

namespace qhn::mcu {

// What a response slot holds: the result and the reply bytes the command keeps.
struct SlotReply {
    int32_t result = 0;
    uint32_t length = 0;                         // payload length of the reply
    std::array<uint8_t, kMaxKeptBytes> bytes{};  // leading payload bytes, zero-filled after them
};

using ReplyCopier = std::function<void(const SlotReply&)>;

// Hands one command's reply from the receiver thread to the caller waiting for it. The event
// orders the two threads; the lock only keeps a late reply from tearing a copy in progress.
class ResponseSlot {
  public:
    // Caller, before its request goes out: result 0, event reset.
    void clear();
    bool waitForReply(uint32_t timeoutMs) { return completed_.waitFor(timeoutMs); }
    // Caller, after the wait: returns the result and, when it is 1, lets `copy` read the reply.
    int32_t take(const ReplyCopier& copy);

    // Receiver: keeps the first `kept` payload bytes (zero-filled beyond the reply).
    void store(int32_t result, const uint8_t* payload, uint32_t length, size_t kept);
    // Receiver: wakes the waiting caller, whether or not a reply was stored.
    void complete() { completed_.set(); }
    bool isComplete() { return completed_.isSet(); }

  private:
    sync::ManualResetEvent completed_{true};
    std::mutex mutex_;
    SlotReply reply_;
};

// One slot per command, at the command's position in the command table.
using ResponseSlots = std::array<ResponseSlot, kCommandCount>;

constexpr size_t slotIndexFor(Command command) { return static_cast<size_t>(command); }

}  // namespace qhn::mcu
