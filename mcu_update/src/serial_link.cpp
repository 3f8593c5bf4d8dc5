#include "serial_link.h"

#include <cstdio>
#include <system_error>

#include "link_settings.h"
#include "response_handler.h"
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
    if (const auto old = takePort()) old->close();

    std::unique_ptr<serial::SerialPort> opened = openEitherName();
    if (!opened) return kPortUnavailable;
    if (!configure(*opened)) {
        opened->close();
        return kPortUnavailable;
    }

    stopReceiver();
    {
        std::lock_guard<std::mutex> lock(portMutex_);
        port_ = std::move(opened);
    }
    running_.arm();
    try {
        receiver_ = std::thread(&SerialLink::receiverMain, this);
    } catch (const std::system_error&) {
        takePort()->close();
        return kReceiverNotStarted;
    }
    if (const auto priority = sync::raiseToHighestPriority(receiver_)) {
        std::printf("Current thread priority is 0x%x\r\n", static_cast<unsigned>(*priority));
    }
    waitForReceiverStart();
    return kConnected;
}

void SerialLink::disconnect() {
    stopReceiver();
    if (const auto port = takePort()) port->close();
}

int32_t SerialLink::exchange(const ExchangeRequest& request, const ReplyCopier& copy) {
    std::lock_guard<std::mutex> lock(exchangeMutex_);
    ResponseSlot& slot = slots_[slotIndexFor(request.frameClass, request.command).value()];
    slot.clear();
    const auto port = currentPort();
    if (!port) return kExchangeNoPort;
    if (!request.pointersPresent) return kExchangeNullPointer;
    const std::vector<uint8_t> frame =
        encodeRequest(request.frameClass, request.command, request.payload, request.payloadSize);
    if (!port->write(frame.data(), frame.size())) return kExchangeWriteFailed;
    if (!currentPort() || !slot.waitForReply(request.timeoutMs)) return kExchangeNoReply;
    return slot.take(copy);
}

std::shared_ptr<serial::SerialPort> SerialLink::currentPort() const {
    std::lock_guard<std::mutex> lock(portMutex_);
    return port_;
}

std::shared_ptr<serial::SerialPort> SerialLink::takePort() {
    std::lock_guard<std::mutex> lock(portMutex_);
    return std::move(port_);
}

std::unique_ptr<serial::SerialPort> SerialLink::openEitherName() const {
    for (const char* format : {"COM%d", "\\\\.\\COM%d"}) {
        if (auto port = config_.openPort(formatComName(format))) return port;
    }
    return nullptr;
}

void SerialLink::stopReceiver() {
    if (!receiver_.joinable()) return;
    running_.stop();
    receiver_.join();
}

void SerialLink::waitForReceiverStart() {
    const uint32_t start = config_.clock();
    while (!running_.isRunning() && config_.clock() - start <= config_.receiverStartWaitMs) {
        config_.sleep(1);
    }
}

void SerialLink::receiverMain() {
    running_.markStarted();
    FrameReader reader(config_.sleep);
    while (running_.isRunning()) {
        const auto port = currentPort();
        if (!port) {
            config_.sleep(1);  // nothing to read until the next connect or disconnect
            continue;
        }
        FrameFields frame;
        if (reader.read(port.get(), running_, frame) == kFrameOk) deliverReply(slots_, frame);
    }
}

}  // namespace qhn::mcu
