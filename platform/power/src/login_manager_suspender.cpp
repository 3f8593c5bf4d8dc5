/*
 * Suspends the computer by a D-Bus call to the login manager and watches its signals to learn when
 * the sleep is over. Each Suspend() opens a connection of its own, subscribes to PrepareForSleep,
 * sends the request and then processes messages until the callback has seen a beginning and an
 * end. The callback runs inside sd_bus_process on the calling thread, so the Sleep it shares with
 * the loop needs no lock.
 */
#include "login_manager_suspender.h"

#include <systemd/sd-bus.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace qhn::power {

namespace {

constexpr const char* kManagerName = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";

struct BusClose {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct SlotUnref {
    void operator()(sd_bus_slot* slot) const { sd_bus_slot_unref(slot); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};
using Bus = std::unique_ptr<sd_bus, BusClose>;
using Slot = std::unique_ptr<sd_bus_slot, SlotUnref>;
using Message = std::unique_ptr<sd_bus_message, MessageUnref>;

// Gives null on failure. An address of the caller's is set up by hand, and the connection must be
// marked as a bus client before it starts, so that it registers with the bus daemon.
Bus OpenBus(const std::string& address) {
    sd_bus* bus = nullptr;
    if (address.empty()) return Bus(sd_bus_open_system(&bus) >= 0 ? bus : nullptr);
    if (sd_bus_new(&bus) < 0) return nullptr;
    // Owned from here on, so the early return below releases the half-built connection.
    Bus owned(bus);
    if (sd_bus_set_address(bus, address.c_str()) < 0 || sd_bus_set_bus_client(bus, 1) < 0 ||
        sd_bus_start(bus) < 0) {
        return nullptr;
    }
    return owned;
}

// sd-bus takes timeouts as unsigned microseconds: 30 s becomes 30,000,000. A negative duration
// would turn into a huge one, so callers pass positive ones only.
std::uint64_t Microseconds(std::chrono::steady_clock::duration duration) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::microseconds>(duration).count());
}

// A sleep as the manager's PrepareForSleep signals tell it: true when it begins, false when
// the computer has resumed.
struct Sleep {
    bool began = false;
    bool ended = false;
};

// Returns 0 even for an unreadable message: a negative result would be reported as a failure by
// sd_bus_process and end the wait.
int OnPrepareForSleep(sd_bus_message* message, void* userData, sd_bus_error* /*error*/) {
    int sleeping = 0;
    if (sd_bus_message_read(message, "b", &sleeping) < 0) return 0;
    Sleep& sleep = *static_cast<Sleep*>(userData);
    if (sleeping != 0) {
        sleep.began = true;
    } else if (sleep.began) {
        sleep.ended = true;  // an end without its beginning belongs to an earlier sleep
    }
    return 0;
}

// Asks the manager to suspend; true when it agreed.
bool AskToSuspend(sd_bus* bus) {
    sd_bus_message* rawCall = nullptr;
    if (sd_bus_message_new_method_call(bus, &rawCall, kManagerName, kManagerPath, kManagerInterface,
                                       "Suspend") < 0) {
        return false;
    }
    const Message call(rawCall);
    const int interactive = 0;  // no password prompt: a sleep key cannot answer one
    if (sd_bus_message_append(call.get(), "b", interactive) < 0) return false;
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* rawReply = nullptr;
    // Signals that arrive while this call waits for its reply are queued by sd-bus and reach the
    // callback later, in Suspend()'s loop.
    const int answered = sd_bus_call(
        bus, call.get(), Microseconds(LoginManagerSuspender::kCallTimeout), &error, &rawReply);
    const Message reply(rawReply);
    sd_bus_error_free(&error);
    return answered >= 0;
}

}  // namespace

LoginManagerSuspender::LoginManagerSuspender(std::string busAddress,
                                             std::chrono::milliseconds resumeBound)
    : busAddress_(std::move(busAddress)), resumeBound_(resumeBound) {}

bool LoginManagerSuspender::Suspend() {
    const Bus bus = OpenBus(busAddress_);
    if (!bus) return false;
    // Declared before the slot and so destroyed after it: the subscription, which holds a pointer
    // to this object, is gone first.
    Sleep sleep;
    sd_bus_slot* rawSlot = nullptr;
    // Subscribed before asking, so that no signal of this sleep is missed.
    if (sd_bus_match_signal(bus.get(), &rawSlot, kManagerName, kManagerPath, kManagerInterface,
                            "PrepareForSleep", OnPrepareForSleep, &sleep) < 0) {
        return false;
    }
    const Slot slot(rawSlot);
    if (!AskToSuspend(bus.get())) return false;

    // The bound starts at the manager's answer; the time spent on the call itself does not count.
    const auto deadline = std::chrono::steady_clock::now() + resumeBound_;
    while (!sleep.ended) {
        const int processed = sd_bus_process(bus.get(), nullptr);
        if (processed < 0) return false;
        // More messages may be queued, so they are all handled before the loop looks at the clock
        // or waits.
        if (processed > 0) continue;
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return false;
        // A wait that times out is no error; the next round finds no time left and returns false.
        if (sd_bus_wait(bus.get(), Microseconds(left)) < 0) return false;
    }
    return true;
}

}  // namespace qhn::power
