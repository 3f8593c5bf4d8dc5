/*
 * Talks to the simulator through a non-blocking descriptor on the terminal and turns its byte
 * stream back into frames. All frame reading goes through nextByte, which waits in poll when
 * nothing is buffered; receive finds and decodes a frame on top of it, and exchange pairs a send
 * with a receive. Problems are reported as gtest failures, so the client works only inside a
 * running test.
 */
#include "pty_client.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "mcu_protocol/frame_codec.h"

namespace qhn::mcu_sim {

PtyClient::PtyClient(const std::string& path)
    : fd_(::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)) {
    // The ASSERT macros return from the function and cannot be used in a constructor, so a failed
    // open is recorded and construction goes on.
    EXPECT_GE(fd_, 0) << path;
}

PtyClient::~PtyClient() {
    if (fd_ >= 0) ::close(fd_);
}

void PtyClient::send(mcu::CommandId command, const std::vector<uint8_t>& payload) {
    sendBytes(
        mcu::encodeRequest(command.frameClass, command.command, payload.data(), payload.size()));
}

void PtyClient::sendBytes(const std::vector<uint8_t>& bytes) {
    ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}

std::optional<uint8_t> PtyClient::nextByte() {
    for (;;) {
        uint8_t byte = 0;
        const ssize_t got = ::read(fd_, &byte, 1);
        if (got == 1) return byte;
        // EAGAIN only means that nothing is buffered yet, and EINTR is worth another try; end of
        // file and other errors end the reading.
        if (got == 0 || (errno != EAGAIN && errno != EINTR)) return std::nullopt;
        pollfd wait{fd_, POLLIN, 0};
        // The limit holds for each wait, not for a whole frame, so a slow but steady line does not
        // time out.
        if (::poll(&wait, 1, int(kIoTimeout.count())) <= 0) return std::nullopt;
    }
}

std::optional<Received> PtyClient::receive() {
    Received frame;
    std::optional<uint8_t> byte;
    while ((byte = nextByte()) && *byte != mcu::kFrameStart) frame.skipped.push_back(*byte);
    std::vector<uint8_t> collected;
    while ((byte = nextByte()) && *byte != mcu::kFrameEnd) {
        if (*byte == mcu::kFrameStart) {
            // A second start byte means the frame before it was cut short; what was collected is
            // dropped and the new frame is read.
            collected.clear();
        } else {
            collected.push_back(*byte);
        }
    }
    if (!byte) return std::nullopt;
    std::vector<uint8_t> decoded(collected.size());
    const mcu::BodyCheck check =
        mcu::unescapeAndCheck(collected.data(), collected.size(), decoded.data());
    frame.check = check.status;
    if (check.status == mcu::kFrameOk) {
        // The decoded length includes the CRC byte, which is left off: a one-byte status reply
        // decodes to target, class, command, status and CRC, and 4 of the 5 bytes are kept. On a
        // failed check the body stays empty, so target() and command() would throw.
        frame.body.assign(decoded.begin(), decoded.begin() + long(check.decodedLength) - 1);
    }
    return frame;
}

std::vector<uint8_t> PtyClient::exchange(mcu::CommandId command,
                                         const std::vector<uint8_t>& payload) {
    send(command, payload);
    const std::optional<Received> reply = receive();
    if (!reply || reply->check != mcu::kFrameOk) {
        ADD_FAILURE() << "no good reply to " << mcu::commandName(command);
        return {};
    }
    EXPECT_EQ(reply->target(), mcu::kTarget);
    EXPECT_EQ(reply->command(), command) << mcu::commandName(command);
    EXPECT_TRUE(reply->skipped.empty());
    return reply->payload();
}

std::vector<uint8_t> PtyClient::readBytes(size_t n) {
    std::vector<uint8_t> bytes;
    std::optional<uint8_t> byte;
    while (bytes.size() < n && (byte = nextByte())) bytes.push_back(*byte);
    return bytes;
}

bool PtyClient::waitForHangUp() {
    pollfd wait{fd_, POLLIN, 0};
    if (::poll(&wait, 1, int(kIoTimeout.count())) <= 0) return false;
    uint8_t byte = 0;
    // A hung-up terminal reads as end of file or fails with EIO.
    const ssize_t got = ::read(fd_, &byte, 1);
    // Data arriving also ends the poll, so a byte actually read counts as no hang-up.
    return got == 0 || (got < 0 && errno == EIO);
}

std::vector<uint8_t> addressed(uint32_t address, uint32_t length,
                               const std::vector<uint8_t>& data) {
    std::vector<uint8_t> payload;
    for (const uint32_t value : {address, length}) {
        // Lowest byte first: 0x08010000 goes out as 00 00 01 08, and a length of 1024 as 00 04 00
        // 00.
        for (int shift = 0; shift < 32; shift += 8) payload.push_back(uint8_t(value >> shift));
    }
    payload.insert(payload.end(), data.begin(), data.end());
    return payload;
}

}  // namespace qhn::mcu_sim
