#pragma once

#include <cstdint>

#include "serial_link.h"

namespace qhn::mcu {

struct CommandTimeouts {
    uint32_t replyMs;  // every command but the flash erase
    uint32_t eraseMs;
};

// The bootloader's eleven commands, each one exchange on the link. Every operation returns 1 on
// success, an ExchangeStatus, 0 for a query reply of the wrong length, or an action's status
// byte when it is not 1. Outputs are written only on success.
class BootloaderCommands {
  public:
    BootloaderCommands(SerialLink& link, CommandTimeouts timeouts)
        : link_(link), timeouts_(timeouts) {}

    int32_t queryUpdateMode(int32_t* mode);
    // Buffers of 16, 16, 32, 32 and 32 characters; receive 8, 8, 16, 16 and 16 characters and a
    // terminating zero each.
    int32_t queryInformation(char* field1, char* field2, char* field3, char* field4, char* field5);
    // A 32-character buffer; receives 16 characters and a terminating zero.
    int32_t queryText(char* text);
    // Reads 1024 bytes at `address` into `data` (room for 2048 bytes): copies what the reply
    // carries after its leading word, at most 2048 bytes.
    int32_t readFlash(uint32_t address, uint8_t* data);
    int32_t queryFinishStatus(uint8_t* status);

    int32_t enterUpdateMode() { return action(Command::kEnterUpdateMode); }
    int32_t sendGuardWord() { return action(Command::kGuardWord); }
    int32_t eraseFlash() { return action(Command::kFlashErase); }
    // Sends `count` bytes for `address` (the length field carries `count`; at most 4096 data
    // bytes go into the request).
    int32_t writeFlash(uint32_t address, const uint8_t* data, uint32_t count);
    int32_t sendFinish() { return action(Command::kFinish); }
    int32_t reboot() { return action(Command::kReboot); }

  private:
    // Action commands with a fixed payload.
    int32_t action(Command command);
    int32_t query(Command command, const uint8_t* payload, size_t payloadSize, bool pointersPresent,
                  const ReplyCopier& copy);

    SerialLink& link_;
    CommandTimeouts timeouts_;
};

}  // namespace qhn::mcu
