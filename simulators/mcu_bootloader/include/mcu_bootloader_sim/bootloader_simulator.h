#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mcu_bootloader_sim/emulated_device.h"
#include "mcu_bootloader_sim/fault_rule.h"
#include "mcu_protocol/command_table.h"

namespace qhn::mcu_sim {

struct SimulatorOptions : DeviceSettings {
    // Delay requests and replies as a 115200-baud line with 10 bits per byte would.
    bool wireTime = false;
};

// One request frame that passed the frame checks.
struct LoggedRequest {
    uint8_t target = 0;
    mcu::CommandId command;
    std::vector<uint8_t> payload;
    std::chrono::steady_clock::time_point received;
};

// The MCU's bootloader on a pseudo-terminal. The constructor opens the terminal pair and starts
// a thread that answers requests on it until the destructor. Give slavePath() to the update
// library (environment QHN_COM5). All methods may be called from any thread.
class McuBootloaderSimulator {
  public:
    explicit McuBootloaderSimulator(SimulatorOptions options = {});
    ~McuBootloaderSimulator();
    McuBootloaderSimulator(const McuBootloaderSimulator&) = delete;
    McuBootloaderSimulator& operator=(const McuBootloaderSimulator&) = delete;

    const std::string& slavePath() const;

    // Faults.
    void addFault(FaultRule rule);
    void clearFaults();
    // Writes bytes to the line as they are, between replies.
    void sendRaw(std::vector<uint8_t> bytes);

    // Device state.
    std::vector<uint8_t> flash() const;
    uint8_t mode() const;
    void setMode(uint8_t mode);
    uint32_t rebootCount() const;
    bool finished() const;

    // Requests received, oldest first.
    std::vector<LoggedRequest> requests() const;
    // Waits until at least `count` requests have been received; false on timeout.
    bool waitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    // Called on the serving thread for each request, before it is answered.
    void setRequestObserver(std::function<void(const LoggedRequest&)> observer);

    // Line.
    bool hungUp() const;
    uint64_t bytesReceived() const;
    uint64_t bytesSent() const;

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qhn::mcu_sim
