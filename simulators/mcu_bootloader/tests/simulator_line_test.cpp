/*
 * Checks the line itself rather than the commands: that raw bytes pass through the terminal
 * unaltered, that the byte counters agree with the encoded frames, and that wire time, when
 * switched on, really slows an exchange down.
 */
#include <gtest/gtest.h>

#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/wire_time.h"
#include "mcu_protocol/frame_codec.h"
#include "pty_client.h"

namespace qhn::mcu_sim {
namespace {

using mcu::Command;

TEST(SimulatorLine, RawBytesReachTheLineUnchanged) {
    McuBootloaderSimulator sim;
    PtyClient line(sim.slavePath());
    // Carriage return, line feed and 0x11 are bytes that a terminal in its usual mode may
    // translate or swallow.
    const std::vector<uint8_t> raw{mcu::kFrameStart, 0x03, 0x0D, 0x0A, 0x11, 0x00, mcu::kFrameEnd};
    sim.sendRaw(raw);
    EXPECT_EQ(line.readBytes(raw.size()), raw);
    EXPECT_EQ(sim.bytesSent(), raw.size());
}

TEST(SimulatorLine, CountsWireBytesAndTakesAtLeastTheirWireTime) {
    for (const bool wireTimeOn : {false, true}) {
        SCOPED_TRACE(wireTimeOn ? "wire time" : "full speed");
        SimulatorOptions options;
        options.wireTime = wireTimeOn;
        McuBootloaderSimulator sim(options);
        PtyClient line(sim.slavePath());
        const std::vector<uint8_t> read = addressed(0x08010000, 1024);
        const size_t requestBytes = mcu::encodeRequest(2, 4, read.data(), read.size()).size();

        const auto start = std::chrono::steady_clock::now();
        line.send(Command::kFlashRead, read);
        const std::optional<Received> reply = line.receive();
        const auto elapsed = std::chrono::steady_clock::now() - start;
        ASSERT_TRUE(reply);

        // Encoding the decoded body again gives the size on the wire, with framing, CRC and
        // escapes.
        const size_t replyBytes = mcu::encodeFrame(reply->body).size();
        EXPECT_EQ(sim.bytesReceived(), requestBytes);
        EXPECT_EQ(sim.bytesSent(), replyBytes);
        if (wireTimeOn) {
            // Request and reply follow one another, so their wire times add up.
            EXPECT_GE(elapsed, wireTime(requestBytes + replyBytes));
        }
    }
}

}  // namespace
}  // namespace qhn::mcu_sim
