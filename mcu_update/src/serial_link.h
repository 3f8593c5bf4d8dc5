#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "frame_reader.h"
#include "process/module_pin.h"
#include "response_slot.h"
#include "run_flag.h"
#include "serial/serial_port.h"
#include "sync/timer_resolution.h"

namespace qhn::mcu {

using PortOpener = std::function<serial::OpenResult(const std::string& comName)>;
using ClockFunction = std::function<uint32_t()>;

struct LinkConfig {
    PortOpener openPort;
    SleepFunction sleep;  // the receiver's 1 ms pauses after a read that timed out, and
                          // connect's wait for the receiver
    ClockFunction clock;  // monotonic milliseconds
    uint32_t receiverStartWaitMs;
};

enum ConnectStatus : int32_t {
    kConnected = 1,
    kPortUnavailable = -1,
    kReceiverNotStarted = -5,
    kPortBusy = -6,  // the port exists but another program has it open
};

enum ExchangeStatus : int32_t {
    kExchangeNoPort = -1,
    kExchangeWriteFailed = -2,
    kExchangeNoReply = -4,
    kExchangeNullPointer = -13,
};

// One request of the command set and how long to wait for its reply.
struct ExchangeRequest {
    Command command;
    const uint8_t* payload;
    size_t payloadSize;
    bool pointersPresent;  // false when a caller-supplied pointer of the command is null
    uint32_t timeoutMs;
};

// The serial link to the bootloader: the port, the receiver thread that decodes every incoming
// frame into the response slots, and the exchange lock that keeps one request on the wire.
// The receiver takes a reference to the port for each poll, so closing or replacing the port
// never pulls it from under a read in progress (closing wakes that read). On an idle line the
// receiver sleeps in the port until bytes arrive, the line hangs up or the port is closed. Once
// the port has hung up, or is gone, the receiver stops polling and sleeps until it is told to
// stop.
class SerialLink {
  public:
    explicit SerialLink(LinkConfig config) : config_(std::move(config)) {}
    ~SerialLink() { disconnect(); }
    SerialLink(const SerialLink&) = delete;
    SerialLink& operator=(const SerialLink&) = delete;

    // Opens and configures COM5 (reopening it when open) and starts a new receiver thread.
    int32_t connect();
    // Closes the port, which ends a read in progress, and stops the receiver thread; harmless
    // when nothing is open.
    void disconnect();

    // Sends one request and waits for its reply. Returns an ExchangeStatus or the slot's
    // result; `copy` reads the reply data, under the exchange lock, when the result is 1.
    int32_t exchange(const ExchangeRequest& request, const ReplyCopier& copy = {});

    ResponseSlots& slots() { return slots_; }

  private:
    std::shared_ptr<serial::SerialPort> currentPort() const;
    std::shared_ptr<serial::SerialPort> takePort();
    serial::OpenResult openEitherName() const;
    void stopReceiver();
    void waitForReceiverStart();
    void receiverMain();
    void restAfterPortFailure(serial::SerialPort* port);

    LinkConfig config_;
    mutable std::mutex portMutex_;
    std::shared_ptr<serial::SerialPort> port_;
    std::thread receiver_;
    // Held from before the receiver starts until it has been joined.
    std::optional<process::ModulePin> receiverPin_;
    // Held while connected: the receiver's pauses and connect's wait for it are 1 ms sleeps.
    std::optional<sync::FineTimerResolution> fineTimer_;
    RunFlag running_;
    ResponseSlots slots_;
    std::mutex exchangeMutex_;
};

}  // namespace qhn::mcu
