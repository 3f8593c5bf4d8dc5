/*
 * Points the library at the simulator's pseudo-terminal through QHN_COM5, builds it with short
 * waits and connects it. Tear-down disconnects, clears the variable and deletes the image file.
 */
#include "mcu_update_pty_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>

namespace qhn::mcu {

void McuUpdateOverPty::SetUp() {
    setenv("QHN_COM5", simulator.slavePath().c_str(), 1);
    LibraryConfig config = realLibraryConfig();
    config.timeouts = CommandTimeouts{kTestReplyMs, kTestReplyMs};
    config.timing.afterEnterUpdateModeMs = 10;
    config.timing.afterEraseMs = 0;
    library = std::make_unique<McuUpdateLibrary>(std::move(config));
    ASSERT_EQ(library->link.connect(), 1);
}

void McuUpdateOverPty::TearDown() {
    library->disconnect();
    unsetenv("QHN_COM5");
    if (!imagePath_.empty()) std::remove(imagePath_.c_str());
}

void McuUpdateOverPty::loadImage(const std::vector<uint8_t>& bytes) {
    // The process id keeps test processes that run side by side from overwriting each other's
    // image.
    imagePath_ = testing::TempDir() + "qhn_pty_image_" + std::to_string(getpid()) + ".BIN";
    // The unnamed stream closes at the end of this statement, so the file is complete before load
    // reads it.
    std::ofstream(imagePath_, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    char version[11] = {};
    ASSERT_EQ(library->image.load(imagePath_.c_str(), version, sizeof version), 1);
}

}  // namespace qhn::mcu
