/*
 * Plays one complete update against a simulated bootloader and sets what the library reported
 * beside what the flash then holds. A cycle rolls an image, a starting mode and a list of faults,
 * hands the faults to the simulator and runs the update up to the reboot or the first failing
 * call. The library finds the simulator's pseudo-terminal through an environment variable, which
 * therefore has to be set before it connects. Afterwards the simulator's request log tells which
 * of the planned faults were reached.
 */
#include "soak_cycle.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>

#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/firmware_image.h"
#include "mcu_protocol/image_layout.h"
#include "mcu_update_library.h"

namespace qhn::soak {

namespace {

constexpr uint32_t kVersionBufferSize = 11;
// Long enough for a flash erase on a loaded machine, short next to the real 20 s.
constexpr uint32_t kEraseReplyMs = 2000;

// The generator works in whole blocks, so the size is rounded up first and the image then cut to
// the exact length: one byte more than a block gives two blocks, the second cut to a single byte.
// This way partly filled last blocks are tried too.
std::vector<uint8_t> randomImage(uint32_t applicationBytes, Random& random) {
    const uint32_t kib = (applicationBytes + mcu::kBlockSize - 1) / mcu::kBlockSize;
    const std::string suffix = std::to_string(std::uniform_int_distribution<int>(100, 999)(random));
    std::vector<uint8_t> image = mcu_sim::makeMcuImage("QH695", kib, suffix);
    image.resize(mcu::kApplicationOffset + applicationBytes);
    return image;
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// Has to match what updateAndCheck makes the library send, since faults are rolled only for the
// requests listed here. In mode 0 the switch to update mode costs one more mode query and the
// enter command. Three blocks give four writes and three reads.
std::vector<CommandRequests> cycleRequests(uint8_t mode, uint32_t blocks) {
    const bool switches = mode == 0;
    return {
        {mcu::Command::kUpdateModeQuery, switches ? 2u : 1u},
        {mcu::Command::kEnterUpdateMode, switches ? 1u : 0u},
        {mcu::Command::kInformationQuery, 1},
        {mcu::Command::kTextQuery, 1},
        {mcu::Command::kGuardWord, 1},
        {mcu::Command::kFlashErase, 1},
        {mcu::Command::kFlashWrite, blocks + 1},  // the blocks and the version block
        {mcu::Command::kFlashRead, blocks},
        {mcu::Command::kFinish, 1},
        {mcu::Command::kFinishStatusQuery, 1},
        {mcu::Command::kReboot, 1},
    };
}

// Keeps the real configuration except for its waits, which are shortened so that a lost reply does
// not hold up a cycle for long.
mcu::LibraryConfig soakLibraryConfig(uint32_t replyMs) {
    mcu::LibraryConfig config = mcu::realLibraryConfig();
    config.timeouts = mcu::CommandTimeouts{replyMs, kEraseReplyMs};
    config.timing.afterEnterUpdateModeMs = 10;
    config.timing.afterEraseMs = 0;
    return config;
}

// Runs both block loops; 1 or the first failing status.
template <typename Block, typename Progress>
int32_t allBlocks(Block block, Progress progress) {
    // The block runs before the progress is asked for, so at least one is always transferred. That
    // fits the image, which has at least one application byte.
    int32_t percent = 0;
    do {
        if (const int32_t status = block(); status != MCU_UPDATE_OK) return status;
    } while (progress(&percent) != 1);
    return MCU_UPDATE_OK;
}

// The chain evaluates from left to right and stops at the first failure, so no step runs on top of
// a failed one.
bool updateAndCheck(mcu::McuUpdateLibrary& library, const std::string& imagePath) {
    if (library.link.connect() != MCU_UPDATE_OK) return false;
    char version[kVersionBufferSize] = {};
    mcu::UpdateProcedure& p = library.procedure;
    return library.image.load(imagePath.c_str(), version, kVersionBufferSize) == MCU_UPDATE_OK &&
           p.enterUpdateModeAndEraseFlash() == MCU_UPDATE_OK && p.startUpdate() == MCU_UPDATE_OK &&
           allBlocks([&] { return p.updateBlock(); },
                     [&](int32_t* percent) { return p.updateProgress(percent); }) ==
               MCU_UPDATE_OK &&
           p.startCheck() == MCU_UPDATE_OK &&
           allBlocks([&] { return p.checkBlock(); },
                     [&](int32_t* percent) { return p.checkProgress(percent); }) == MCU_UPDATE_OK &&
           p.finish() == MCU_UPDATE_OK && p.reboot() == MCU_UPDATE_OK;
}

// The size is compared first, so that neither comparison reads past the end of the flash. Bytes
// outside the two areas are not looked at.
bool flashHolds(const std::vector<uint8_t>& flash, const std::vector<uint8_t>& image) {
    const auto versionBlock = image.begin() + mcu::kVersionBlockOffset;
    return flash.size() >= image.size() &&
           std::equal(image.begin() + mcu::kApplicationOffset, image.end(),
                      flash.begin() + mcu::kApplicationOffset) &&
           std::equal(versionBlock, versionBlock + mcu::kVersionBlockSize,
                      flash.begin() + mcu::kVersionBlockOffset);
}

}  // namespace

CycleResult runCycle(const CycleSettings& settings, Random& random) {
    const uint32_t applicationBytes =
        std::uniform_int_distribution<uint32_t>(1, settings.maxApplicationBytes)(random);
    const std::vector<uint8_t> image = randomImage(applicationBytes, random);
    writeFile(settings.imagePath, image);
    const auto mode = static_cast<uint8_t>(std::uniform_int_distribution<int>(0, 1)(random));
    const uint32_t blocks = (applicationBytes + mcu::kBlockSize - 1) / mcu::kBlockSize;
    const std::vector<PlannedFault> planned =
        rollFaults(cycleRequests(mode, blocks), settings.dice, random);

    mcu_sim::McuBootloaderSimulator simulator;
    simulator.setMode(mode);
    for (const PlannedFault& fault : planned) simulator.addFault(fault.rule);
    setenv("QHN_COM5", simulator.slavePath().c_str(), 1);

    CycleResult result;
    {
        // The inner scope destroys the library before the flash and the log are read, while the
        // simulator outlives it.
        mcu::McuUpdateLibrary library(soakLibraryConfig(settings.dice.replyMs));
        result.reportedSuccess = updateAndCheck(library, settings.imagePath);
        library.disconnect();
    }
    result.flashMatches = flashHolds(simulator.flash(), image);

    const std::vector<mcu_sim::LoggedRequest> requests = simulator.requests();
    for (const PlannedFault& fault : planned) {
        const auto received = std::count_if(requests.begin(), requests.end(), [&](const auto& r) {
            return r.command == fault.rule.command;
        });
        // A fault at index 2 needs three requests of its command. If the update stopped after two,
        // the fault was never met and is not counted.
        if (static_cast<uint32_t>(received) <= fault.index) continue;
        ++(fault.noise ? result.noiseInjected : result.faultsInjected);
    }
    return result;
}

}  // namespace qhn::soak
