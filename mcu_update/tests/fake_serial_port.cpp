/*
 * Simulates a serial line in memory for tests. The test's send() fills one input queue that the
 * ports on a device read from, while their writes are logged and passed to a handler that can
 * answer at once. Ports keep only their closed flag; the rest lives in the device under its mutex,
 * and arrived_ wakes waiting readers on new bytes, a hang-up or a close. Handlers and hooks run
 * with that mutex released, because they may call back into the device. FakePortOpener maps COM
 * names to devices and hands out the ports.
 */
#include "fake_serial_port.h"

namespace qhn::mcu::test {

void FakeSerialDevice::send(const Bytes& bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
    }
    arrived_.notify_all();
}

std::vector<Bytes> FakeSerialDevice::written() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return written_;
}

void FakeSerialDevice::onWrite(std::function<void(const Bytes&)> handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    writeHandler_ = std::move(handler);
}

void FakeSerialDevice::onEmptyRead(std::function<void()> hook) {
    std::lock_guard<std::mutex> lock(mutex_);
    emptyReadHook_ = std::move(hook);
}

void FakeSerialDevice::setReadWait(std::chrono::milliseconds wait) {
    std::lock_guard<std::mutex> lock(mutex_);
    readWait_ = wait;
}

void FakeSerialDevice::ignoreInputWaitLimits() {
    std::lock_guard<std::mutex> lock(mutex_);
    unlimitedInputWaits_ = true;
}

void FakeSerialDevice::setFaults(const PortFaults& faults) {
    std::lock_guard<std::mutex> lock(mutex_);
    faults_ = faults;
}

void FakeSerialDevice::hangUp() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        hungUp_ = true;
    }
    // Waiters test hungUp_ in their predicates, so the flag must be set before they are woken.
    arrived_.notify_all();
}

serial::LineSettings FakeSerialDevice::appliedSettings() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return settings_;
}

serial::Timeouts FakeSerialDevice::appliedTimeouts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return timeouts_;
}

int FakeSerialDevice::purges() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return purges_;
}

int FakeSerialDevice::openPorts() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return openPorts_;
}

size_t FakeSerialDevice::queuedBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return incoming_.size();
}

uint64_t FakeSerialDevice::inputPolls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return inputPolls_;
}

FakeSerialPort::FakeSerialPort(std::shared_ptr<FakeSerialDevice> device)
    : device_(std::move(device)) {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    // Counted here and taken back once in close(), so openPorts() shows ports a test has leaked.
    ++device_->openPorts_;
}

bool FakeSerialPort::getLineSettings(serial::LineSettings& settings) {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    // On failure the caller's settings are left as they were.
    if (closed_ || device_->faults_.getLineSettings) return false;
    settings = device_->settings_;
    return true;
}

bool FakeSerialPort::setLineSettings(const serial::LineSettings& settings) {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    if (closed_ || device_->faults_.setLineSettings) return false;
    device_->settings_ = settings;
    return true;
}

bool FakeSerialPort::getTimeouts(serial::Timeouts& timeouts) {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    if (closed_ || device_->faults_.getTimeouts) return false;
    timeouts = device_->timeouts_;
    return true;
}

bool FakeSerialPort::setTimeouts(const serial::Timeouts& timeouts) {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    if (closed_ || device_->faults_.setTimeouts) return false;
    device_->timeouts_ = timeouts;
    return true;
}

void FakeSerialPort::purge() {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    if (closed_) return;
    ++device_->purges_;
    // Drops only unread input; the log of written frames stays.
    device_->incoming_.clear();
}

bool FakeSerialPort::bytesWaiting(uint32_t& count) {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    // Counted before the closed check, so polls on a closed port show up too.
    ++device_->inputPolls_;
    // After a hang-up the count still succeeds while bytes are queued. With 2 left it reports 2,
    // and once both are read it fails.
    if (closed_ || (device_->hungUp_ && device_->incoming_.empty())) return false;
    count = static_cast<uint32_t>(device_->incoming_.size());
    return true;
}

serial::InputWait FakeSerialPort::waitForInput(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(device_->mutex_);
    ++device_->inputPolls_;
    const auto ended = [this] {
        return closed_ || device_->hungUp_ || !device_->incoming_.empty();
    };
    // Without the time limit, a caller that relies on being woken, not on its timeout, can be told
    // apart: it hangs here if no event comes.
    if (device_->unlimitedInputWaits_) {
        device_->arrived_.wait(lock, ended);
    } else {
        device_->arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ended);
    }
    // Close is tested first because ended() is true for it as well, and would report kReady.
    if (closed_) return serial::InputWait::kClosed;
    // A hang-up with nothing queued also counts as ready; the read that follows then reports the
    // error.
    return ended() ? serial::InputWait::kReady : serial::InputWait::kTimeout;
}

serial::ReadResult FakeSerialPort::readByte(uint8_t& byte) {
    std::unique_lock<std::mutex> lock(device_->mutex_);
    ++device_->inputPolls_;
    serial::ReadResult result = serial::ReadResult::kTimeout;
    // A closed port or a read fault skips the wait, so the error comes back without delay.
    if (!closed_ && !device_->faults_.read) {
        device_->arrived_.wait_for(lock, device_->readWait_, [this] {
            return closed_ || device_->hungUp_ || !device_->incoming_.empty();
        });
    }
    // Checked again after the wait, since another thread may have closed the port or hung up
    // meanwhile. Bytes queued before a hang-up are still delivered, but a close or a read fault
    // wins over them.
    if (closed_ || device_->faults_.read || (device_->hungUp_ && device_->incoming_.empty())) {
        result = serial::ReadResult::kError;
    } else if (!device_->incoming_.empty()) {
        byte = device_->incoming_.front();
        device_->incoming_.pop_front();
        return serial::ReadResult::kByte;
    }
    // Reached on a timeout or an error, not when a byte was read. The hook is copied under the
    // lock and called without it, so it can call send() or close(), which lock the same mutex.
    const auto hook = device_->emptyReadHook_;
    lock.unlock();
    if (hook) hook();
    return result;
}

bool FakeSerialPort::write(const uint8_t* data, size_t size) {
    std::function<void(const Bytes&)> handler;
    Bytes frame(data, data + size);
    {
        std::lock_guard<std::mutex> lock(device_->mutex_);
        // A hang-up fails writes at once, even while queued input can still be read. Failed writes
        // are not logged.
        if (closed_ || device_->faults_.write || device_->hungUp_) return false;
        device_->written_.push_back(frame);
        handler = device_->writeHandler_;
    }
    // Called unlocked: a handler that answers through send() would otherwise deadlock on the
    // device's mutex.
    if (handler) handler(frame);
    return true;
}

void FakeSerialPort::close() {
    {
        std::lock_guard<std::mutex> lock(device_->mutex_);
        // The destructor calls close() again after an explicit one; without this check openPorts_
        // would be lowered twice.
        if (closed_) return;
        closed_ = true;
        --device_->openPorts_;
    }
    // Ports on one device share arrived_, so all are woken; a single wake-up could go to a reader
    // of another port, which would just wait on.
    device_->arrived_.notify_all();
}

bool FakeSerialPort::hungUp() {
    std::lock_guard<std::mutex> lock(device_->mutex_);
    return closed_ || device_->hungUp_;
}

void FakePortOpener::attach(const std::string& comName, std::shared_ptr<FakeSerialDevice> device) {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_[comName] = std::move(device);
}

void FakePortOpener::detach(const std::string& comName) {
    std::lock_guard<std::mutex> lock(mutex_);
    devices_.erase(comName);
}

void FakePortOpener::markInUse(const std::string& comName) {
    std::lock_guard<std::mutex> lock(mutex_);
    inUse_.insert(comName);
}

std::vector<std::string> FakePortOpener::namesTried() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return namesTried_;
}

std::function<serial::OpenResult(const std::string&)> FakePortOpener::opener() {
    // Captures this, so the opener object must outlive the returned function.
    return [this](const std::string& comName) {
        std::lock_guard<std::mutex> lock(mutex_);
        namesTried_.push_back(comName);
        // Tested before the lookup, so a name marked in use needs no attached device and stays in
        // use even with one.
        if (inUse_.count(comName) != 0) {
            return serial::OpenResult{nullptr, serial::OpenFailure::kInUse};
        }
        const auto found = devices_.find(comName);
        if (found == devices_.end()) {
            return serial::OpenResult{nullptr, serial::OpenFailure::kNoSuchDevice};
        }
        // The port's constructor locks the device's mutex while the opener's is held, so the order
        // is opener first, then device.
        return serial::OpenResult{std::make_unique<FakeSerialPort>(found->second),
                                  serial::OpenFailure::kNone};
    };
}

}  // namespace qhn::mcu::test
