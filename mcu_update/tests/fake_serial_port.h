#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "serial/serial_port.h"

namespace qhn::mcu::test {

using Bytes = std::vector<uint8_t>;

inline Bytes concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Calls of the fake port that fail.
struct PortFaults {
    bool getLineSettings = false;
    bool setLineSettings = false;
    bool getTimeouts = false;
    bool setTimeouts = false;
    bool write = false;
    bool read = false;
};

// The device behind fake serial ports: an in-memory line the test plays the far end of. Ports
// opened on it share its input queue and its log of written frames. Thread-safe.
class FakeSerialDevice {
  public:
    // Queues bytes for the library to read.
    void send(const Bytes& bytes);
    // Every frame the library wrote, in order.
    std::vector<Bytes> written() const;
    // Called with each written frame on the writer's thread (after it is logged); the place for
    // a simulated far end to answer.
    void onWrite(std::function<void(const Bytes&)> handler);
    // Called whenever a read brings no byte, after its wait.
    void onEmptyRead(std::function<void()> hook);
    // How long a read waits for a byte before it reports a timeout.
    void setReadWait(std::chrono::milliseconds wait);
    // Waits for input end only by bytes, a hang-up or close, never by their time limit.
    void ignoreInputWaitLimits();
    void setFaults(const PortFaults& faults);
    // Hangs the line up as a pulled adapter does: what was queued can still be read, then every
    // read, byte count and write fails.
    void hangUp();

    serial::LineSettings appliedSettings() const;
    serial::Timeouts appliedTimeouts() const;
    int purges() const;
    // Ports opened on this device and not yet closed.
    int openPorts() const;
    size_t queuedBytes() const;
    // Calls that look at the input (byte counts, waits for input and reads) so far, on any
    // port.
    uint64_t inputPolls() const;

  private:
    friend class FakeSerialPort;

    mutable std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<uint8_t> incoming_;
    std::vector<Bytes> written_;
    std::function<void(const Bytes&)> writeHandler_;
    std::function<void()> emptyReadHook_;
    std::chrono::milliseconds readWait_{2};
    bool unlimitedInputWaits_ = false;
    PortFaults faults_;
    bool hungUp_ = false;
    uint64_t inputPolls_ = 0;
    serial::LineSettings settings_;
    serial::Timeouts timeouts_;
    int purges_ = 0;
    int openPorts_ = 0;
};

// A SerialPort on a FakeSerialDevice. close() wakes a read waiting on another thread.
class FakeSerialPort final : public serial::SerialPort {
  public:
    explicit FakeSerialPort(std::shared_ptr<FakeSerialDevice> device);
    ~FakeSerialPort() override { close(); }

    bool getLineSettings(serial::LineSettings& settings) override;
    bool setLineSettings(const serial::LineSettings& settings) override;
    bool getTimeouts(serial::Timeouts& timeouts) override;
    bool setTimeouts(const serial::Timeouts& timeouts) override;
    void purge() override;
    bool bytesWaiting(uint32_t& count) override;
    serial::InputWait waitForInput(uint32_t timeoutMs) override;
    serial::ReadResult readByte(uint8_t& byte) override;
    bool write(const uint8_t* data, size_t size) override;
    void close() override;
    bool hungUp() override;

  private:
    std::shared_ptr<FakeSerialDevice> device_;
    bool closed_ = false;  // guarded by the device's mutex
};

// Opens fake ports by COM name for the serial link and records every name asked for. A name
// with no device attached is reported missing.
class FakePortOpener {
  public:
    void attach(const std::string& comName, std::shared_ptr<FakeSerialDevice> device);
    void detach(const std::string& comName);
    // The name stands for a device that another program holds open.
    void markInUse(const std::string& comName);
    std::vector<std::string> namesTried() const;
    std::function<serial::OpenResult(const std::string&)> opener();

  private:
    mutable std::mutex mutex_;
    std::map<std::string, std::shared_ptr<FakeSerialDevice>> devices_;
    std::set<std::string> inUse_;
    std::vector<std::string> namesTried_;
};

}  // namespace qhn::mcu::test
