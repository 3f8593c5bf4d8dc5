#include "serial_link.h"

#include <cstdio>
#include <system_error>

#include "link_settings.h"
#include "response_handler.h"
#include "sync/thread_name.h"
#include "sync/thread_priority.h"

namespace qhn::mcu {

namespace {

std::string formatComName(const char* format) {
    char name[260] = {};
    std::snprintf(name, sizeof name, format, kPortNumber);
    return name;
}

bool configure(serial::SerialPort& port) {
    serial::LineSettings settings;
    // Read first, so that settings not assigned below keep the values the port already has.
    if (!port.getLineSettings(settings)) return false;
    settings.parityCheck = false;
    settings.dtr = serial::LineControl::kDisabled;
    settings.rts = serial::LineControl::kDisabled;
    settings.baudRate = kBaudRate;
    settings.dataBits = 8;
    settings.parity = serial::Parity::kNone;
    settings.stopBits = serial::StopBits::kOne;
    if (!port.setLineSettings(settings)) return false;
    serial::Timeouts current;
    if (!port.getTimeouts(current) || !port.setTimeouts(kPortTimeouts)) return false;
    port.purge();
    return true;
}

}  // namespace

int32_t SerialLink::connect() {
    // A COM port cannot be opened twice, so the old one is closed before the same port is opened
    // again.
    if (const auto old = takePort()) old->close();
    fineTimer_.reset();

    serial::OpenResult result = openEitherName();
    if (!result.port) {
        return result.failure == serial::OpenFailure::kInUse ? kPortBusy : kPortUnavailable;
    }
    std::unique_ptr<serial::SerialPort> opened = std::move(result.port);
    if (!configure(*opened)) {
        opened->close();
        return kPortUnavailable;
    }

    // The old thread has to be joined before receiver_ is assigned, because assigning to a
    // joinable std::thread terminates the program. It also has to come before arm, which would
    // overwrite the stop.
    stopReceiver();
    {
        std::lock_guard<std::mutex> lock(portMutex_);
        // Set before the thread starts; a receiver that found no port would rest until it was
        // stopped.
        port_ = std::move(opened);
    }
    fineTimer_.emplace();
    receiverPin_.emplace();
    running_.arm();
    try {
        receiver_ = std::thread(&SerialLink::receiverMain, this);
    } catch (const std::system_error&) {
        // Undoes the steps above, so a failed start leaves no open port, timer or pin behind.
        takePort()->close();
        fineTimer_.reset();
        receiverPin_.reset();
        return kReceiverNotStarted;
    }
    sync::nameThread(receiver_, kReceiverThreadName);
    if (const auto priority = sync::raiseToRealTimePriority(receiver_, kReceiverPriority)) {
        std::printf("Current thread priority is 0x%x\r\n", static_cast<unsigned>(*priority));
    }
    waitForReceiverStart();
    return kConnected;
}

void SerialLink::disconnect() {
    // Closing the port ends a read the receiver may be blocked in, so the join is prompt.
    running_.stop();
    if (const auto port = takePort()) port->close();
    stopReceiver();
    fineTimer_.reset();
}

int32_t SerialLink::exchange(const ExchangeRequest& request, const ReplyCopier& copy) {
    std::lock_guard<std::mutex> lock(exchangeMutex_);
    ResponseSlot& slot = slots_[slotIndexFor(request.command)];
    slot.clear();
    const auto port = currentPort();
    if (!port) return kExchangeNoPort;
    if (!request.pointersPresent) return kExchangeNullPointer;
    const CommandId id = request.command;
    const std::vector<uint8_t> frame =
        encodeRequest(id.frameClass, id.command, request.payload, request.payloadSize);
    if (!port->write(frame.data(), frame.size())) return kExchangeWriteFailed;
    if (!currentPort() || !slot.waitForReply(request.timeoutMs)) return kExchangeNoReply;
    return slot.take(copy);
}

std::shared_ptr<serial::SerialPort> SerialLink::currentPort() const {
    std::lock_guard<std::mutex> lock(portMutex_);
    return port_;
}

// The move leaves port_ null, so later calls of currentPort see no port while the caller closes
// the old one.
std::shared_ptr<serial::SerialPort> SerialLink::takePort() {
    std::lock_guard<std::mutex> lock(portMutex_);
    return std::move(port_);
}

// A port that either name finds in use makes the whole attempt "in use".
serial::OpenResult SerialLink::openEitherName() const {
    serial::OpenResult failed{nullptr, serial::OpenFailure::kNoSuchDevice};
    for (const char* format : {"COM%d", "\\\\.\\COM%d"}) {
        serial::OpenResult result = config_.openPort(formatComName(format));
        if (result.port) return result;
        if (failed.failure != serial::OpenFailure::kInUse) failed.failure = result.failure;
    }
    return failed;
}

void SerialLink::stopReceiver() {
    if (!receiver_.joinable()) return;
    running_.stop();
    receiver_.join();
    receiverPin_.reset();
}

void SerialLink::waitForReceiverStart() {
    const uint32_t start = config_.clock();
    // The unsigned difference survives a wrap of the clock: start 0xFFFFFFFE and now 3 give 5.
    // Running out of time only ends the wait; connect still reports kConnected.
    while (!running_.isRunning() && config_.clock() - start <= config_.receiverStartWaitMs) {
        config_.sleep(1);
    }
}

void SerialLink::receiverMain() {
    running_.markStarted();
    FrameReader reader(config_.sleep);
    while (running_.isRunning()) {
        const auto port = currentPort();
        FrameFields frame;
        const int32_t status = reader.read(port.get(), running_, frame);
        if (status == kFrameOk) {
            deliverReply(slots_, frame);
        } else if (status == kFrameNoPort) {
            restAfterPortFailure(port.get());
        }
    }
}

void SerialLink::restAfterPortFailure(serial::SerialPort* port) {
    // With no port, or on a line that hung up, nothing can arrive before the next connect or
    // disconnect, and both stop this thread before they open a port.
    if (port == nullptr || port->hungUp()) {
        running_.waitUntilStopped();
    } else {
        config_.sleep(1);  // a port that fails without hanging up is polled like an idle one
    }
}

}  // namespace qhn::mcu
