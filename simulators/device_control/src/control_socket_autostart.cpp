// Starts the control socket when the library is loaded with QHN5876_CONTROL_SOCKET set.

#include <cstdlib>

#include "control_socket.h"
#include "simulator.h"

namespace qhn::device_sim {
namespace {

struct ControlSocketAtLoad {
    ControlSocketAtLoad() {
        // The simulator is created first so that it outlives the listener at unload.
        Simulator::instance();
        const char* path = std::getenv(kControlSocketVariable);
        if (path != nullptr && *path != '\0') listener.start(path);
    }
    ControlSocket listener;
};

const ControlSocketAtLoad controlSocketAtLoad;

}  // namespace
}  // namespace qhn::device_sim
