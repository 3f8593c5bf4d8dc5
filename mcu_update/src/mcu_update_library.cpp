/*
 * Fills the configuration with the real port opener, clock, sleep and time limits; the caller
 * chooses just the largest image size.
 */
#include "mcu_update_library.h"

#include "link_settings.h"
#include "sync/clock.h"

namespace qhn::mcu {

LibraryConfig realLibraryConfig(uint64_t largestImage) {
    return LibraryConfig{
        LinkConfig{serial::openSerialPort, sync::sleepMillis, sync::monotonicMillis,
                   kReceiverStartWaitMs},
        CommandTimeouts{kReplyTimeoutMs, kEraseReplyTimeoutMs},
        ProcedureTiming{sync::sleepMillis, 5000, 200},
        largestImage,
    };
}

}  // namespace qhn::mcu
