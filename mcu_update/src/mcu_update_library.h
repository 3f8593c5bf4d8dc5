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
};

// The real port, clock, sleep and time limits.
LibraryConfig realLibraryConfig();

// Everything the library holds for the process, wired together; the exported functions call
// into one instance.
struct McuUpdateLibrary {
    explicit McuUpdateLibrary(LibraryConfig config)
        : link(std::move(config.link)),
          commands(link, config.timeouts),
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
