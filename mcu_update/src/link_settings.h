#pragma once

#include <cstdint>

#include "serial/serial_port.h"

namespace qhn::mcu {

// The bootloader's port, COM5, fixed at build time.
constexpr int kPortNumber = 5;

// 115200 baud, 8 data bits, no parity and no parity check, one stop bit, DTR and RTS held
// inactive.
constexpr uint32_t kBaudRate = 115200;

// A one-byte read gives up after at most 600 ms; a frame write after 1500 ms.
constexpr serial::Timeouts kPortTimeouts{500, 100, 500, 0, 1500};

// Reply time limits of the commands.
constexpr uint32_t kReplyTimeoutMs = 2000;
constexpr uint32_t kEraseReplyTimeoutMs = 20000;

// Real-time priority of the receiver thread: enough to take single bytes promptly at 115200
// baud, low enough that the kernel's interrupt threads (the USB host's among them) stay above.
constexpr int kReceiverPriority = 10;

// The receiver thread's name in debuggers and process lists.
constexpr const char* kReceiverThreadName = "qhn-mcu-receive";

// How long connecting waits for the receiver thread to report that it runs.
constexpr uint32_t kReceiverStartWaitMs = 5000;

}  // namespace qhn::mcu
