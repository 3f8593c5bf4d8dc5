#pragma once

#include "bootloader_commands.h"
#include "firmware_image.h"
#include "serial_link.h"
#include "update_procedure.h"

namespace qhn::mcu {

struct LibraryConfig {
    LinkConfig link;
    CommandTimeouts timeouts;
    ProcedureTiming timing;
    uint64_t largestImage = FirmwareImage::kMaxFileSize;  // larger files are refused at loading
};

// The real port, clock, sleep and time limits; images up to largestImage bytes, the size of the
// MCU's flash.
LibraryConfig realLibraryConfig(uint64_t largestImage = FirmwareImage::kMaxFileSize);

// Everything the library holds for the process, wired together; the exported functions call
// into one instance.
struct McuUpdateLibrary {
    explicit McuUpdateLibrary(LibraryConfig config)
        : link(std::move(config.link)),
          commands(link, config.timeouts),
          image(allocateImageBuffer, config.largestImage),
          procedure(commands, image, std::move(config.timing)) {}

    // Closes the port, stops the receiver and releases the image.
    void disconnect() {
        link.disconnect();
        image.release();
    }

    SerialLink link;
    BootloaderCommands commands;
    FirmwareImage image;
    UpdateProcedure procedure;
};

}  // namespace qhn::mcu
