#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mcu_protocol/command_table.h"

namespace qhn::mcu_sim {

// Generous limit for real I/O with the serving thread, also under sanitizers.
constexpr std::chrono::milliseconds kIoTimeout{10000};

// One frame read back from the line.
struct Received {
    int32_t check = 0;             // codec status of the body: kFrameOk, -7 or -8
    std::vector<uint8_t> body;     // decoded body without the CRC when check is kFrameOk
    std::vector<uint8_t> skipped;  // bytes before the start byte
    uint8_t target() const { return body.at(0); }
    mcu::CommandId command() const { return {body.at(1), body.at(2)}; }
    std::vector<uint8_t> payload() const { return {body.begin() + 3, body.end()}; }
};

// The update library's side of the line in plain POSIX I/O: opens the pseudo-terminal's slave,
// writes request frames and reads frames back.
class PtyClient {
  public:
    explicit PtyClient(const std::string& path);
    ~PtyClient();
    PtyClient(const PtyClient&) = delete;
    PtyClient& operator=(const PtyClient&) = delete;

    void send(mcu::CommandId command, const std::vector<uint8_t>& payload = {});
    void sendBytes(const std::vector<uint8_t>& bytes);
    // The next frame, or nothing when none arrives within kIoTimeout.
    std::optional<Received> receive();
    // Sends a request and returns the payload of the reply; fails the test on anything else.
    std::vector<uint8_t> exchange(mcu::CommandId command, const std::vector<uint8_t>& payload = {});
    // Reads exactly n bytes, or fewer when the line stays silent for kIoTimeout.
    std::vector<uint8_t> readBytes(size_t n);
    // True when the line hangs up within kIoTimeout.
    bool waitForHangUp();

  private:
    // One more byte from the line; nothing on timeout or hang-up.
    std::optional<uint8_t> nextByte();

    int fd_ = -1;
};

// Flash-write and flash-read payloads: address and length, little-endian, then data.
std::vector<uint8_t> addressed(uint32_t address, uint32_t length,
                               const std::vector<uint8_t>& data = {});

}  // namespace qhn::mcu_sim
