#include "frame_reader.h"

#include <cstdio>
#include <string>

namespace qhn::mcu {

namespace {

// Writes the trace of a decoded frame in one piece: formatted byte by byte, the up to 2 KiB of a
// flash read's reply took a library call each between the reply's last byte and its hand-over.
void traceDecoded(const uint8_t* decoded, size_t length) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string line = "\r\nDecoding=> ";
    line.reserve(line.size() + 3 * length);
    for (size_t i = 0; i < length; ++i) {
        const char digits[] = {' ', kHex[decoded[i] >> 4], kHex[decoded[i] & 0x0F]};
        line.append(digits, sizeof digits);
    }
    std::fwrite(line.data(), 1, line.size(), stdout);
}

}  // namespace

FrameReader::FrameReader(SleepFunction sleep)
    : sleep_(std::move(sleep)),
      collected_(std::make_unique<uint8_t[]>(kMaxBodyBytes)),
      decoded_(std::make_unique<uint8_t[]>(kMaxBodyBytes)) {}

int32_t FrameReader::read(serial::SerialPort* port, const RunFlag& running, FrameFields& frame) {
    if (port == nullptr) return kFrameNoPort;
    uint32_t waiting = 0;
    if (!port->bytesWaiting(waiting)) return kFrameNoPort;
    if (waiting == 0) {
        return port->waitForInput(kIdleWaitMs) == serial::InputWait::kClosed ? kFrameNoPort
                                                                             : kFrameNothing;
    }
    if (!running.isRunning()) return kFrameNothing;
    const int32_t hunted = huntStart(*port, running);
    if (hunted != kFrameOk) return hunted;
    if (!running.isRunning()) return kFrameNothing;
    size_t count = 0;
    const int32_t collected = collectBody(*port, running, count);
    if (collected != kFrameOk) return collected;

    const BodyCheck check = unescapeAndCheck(collected_.get(), count, decoded_.get());
    if (check.crcCompared) std::printf(" CRC:%02x(%02x)", check.computedCrc, check.receivedCrc);
    if (check.status != kFrameOk) return check.status;
    frame = splitBody(decoded_.get(), check.decodedLength);
    traceDecoded(decoded_.get(), check.decodedLength);
    return kFrameOk;
}

FrameReader::Pull FrameReader::pull(serial::SerialPort& port, uint8_t& byte) {
    switch (port.readByte(byte)) {
        case serial::ReadResult::kByte:
            return Pull::kByte;
        case serial::ReadResult::kTimeout:
            sleep_(1);
            return Pull::kNothing;
        case serial::ReadResult::kError:
            break;
    }
    return Pull::kPortFailed;
}

int32_t FrameReader::huntStart(serial::SerialPort& port, const RunFlag& running) {
    for (;;) {
        uint8_t byte = 0;
        const Pull pulled = pull(port, byte);
        if (pulled == Pull::kPortFailed) return kFrameNoPort;
        // The start byte is consumed but not stored, so collectBody begins with the first body
        // byte.
        if (pulled == Pull::kByte && byte == kFrameStart) return kFrameOk;
        if (!running.isRunning()) return kFrameNothing;
    }
}

int32_t FrameReader::collectBody(serial::SerialPort& port, const RunFlag& running, size_t& count) {
    count = 0;
    for (;;) {
        uint8_t byte = 0;
        const Pull pulled = pull(port, byte);
        if (pulled == Pull::kPortFailed) return kFrameNoPort;
        if (pulled == Pull::kByte) {
            // Tested before the length limit, so a body of exactly kMaxBodyBytes still completes.
            // An end byte right after the start gives a count of 0, which the codec has to judge.
            if (byte == kFrameEnd) return kFrameOk;
            if (byte == kFrameStart) {
                // The sequence start, A, B, start, C, end therefore delivers just C.
                count = 0;  // a new frame starts; the partial one is dropped
            } else if (count == kMaxBodyBytes) {
                std::printf("\r\n   RecvBuffer is not enough\r\n");
                // The rest of the long frame stays unread; the next call's hunt skips it up to the
                // next start byte.
                return kFrameTooLong;
            } else {
                collected_[count++] = byte;
            }
        }
        // Also reached after a read that timed out. A half-received frame has no time limit of its
        // own here, so on a silent line this test ends the loop.
        if (!running.isRunning()) return kFrameNothing;
    }
}

}  // namespace qhn::mcu
