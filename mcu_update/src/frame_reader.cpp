#include "frame_reader.h"

#include <cstdio>

namespace qhn::mcu {

int32_t FrameReader::read(serial::SerialPort* port, const RunFlag& running, FrameFields& frame) {
    if (port == nullptr) return kFrameNoPort;
    uint32_t waiting = 0;
    if (!port->bytesWaiting(waiting) || waiting == 0) {
        sleep_(1);
        return kFrameNothing;
    }
    if (!running.isRunning() || !huntStart(*port, running) || !running.isRunning()) {
        return kFrameNothing;
    }
    size_t count = 0;
    const int32_t collected = collectBody(*port, running, count);
    if (collected != kFrameOk) return collected;

    const BodyCheck check = unescapeAndCheck(collected_, count, decoded_);
    if (check.crcCompared) {
        std::printf(" CRC:%02x", check.computedCrc);
        std::printf("(%02x)", check.receivedCrc);
    }
    if (check.status != kFrameOk) return check.status;
    frame = splitBody(decoded_, check.decodedLength);
    std::printf("\r\nDecoding=> ");
    for (size_t i = 0; i < check.decodedLength; ++i) std::printf(" %02x", decoded_[i]);
    return kFrameOk;
}

bool FrameReader::readOne(serial::SerialPort& port, uint8_t& byte) {
    if (port.readByte(byte) == serial::ReadResult::kByte) return true;
    // A failed read is paced like an empty one: on a hung-up line it fails again at once, and
    // this thread runs at the highest priority.
    sleep_(1);
    return false;
}

bool FrameReader::huntStart(serial::SerialPort& port, const RunFlag& running) {
    for (;;) {
        uint8_t byte = 0;
        if (readOne(port, byte) && byte == kFrameStart) return true;
        if (!running.isRunning()) return false;
    }
}

int32_t FrameReader::collectBody(serial::SerialPort& port, const RunFlag& running, size_t& count) {
    count = 0;
    for (;;) {
        uint8_t byte = 0;
        if (readOne(port, byte)) {
            if (byte == kFrameEnd) return kFrameOk;
            if (byte == kFrameStart) {
                count = 0;  // a new frame starts; the partial one is dropped
            } else if (count == kMaxBodyBytes) {
                std::printf("\r\n   RecvBuffer is not enough\r\n");
                return kFrameTooLong;
            } else {
                collected_[count++] = byte;
            }
        }
        if (!running.isRunning()) return kFrameNothing;
    }
}

}  // namespace qhn::mcu
