#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace qhn::device_cli {

// Exit status of qhn-device.
enum ExitStatus : int {
    kExitDone = 0,          // everything done (diff: the device equals the file)
    kExitSomeFailed = 1,    // some setting failed, the rest applied; diff: they differ
    kExitUsage = 2,         // wrong usage or an invalid file: nothing written
    kExitNoDevice = 3,      // the device control library could not connect
    kExitSignalBase = 128,  // plus the stop signal's number: stopped between settings
};

// Where the tool writes, and what tells it to stop: `watch` at once, `set` and `apply` between
// two settings (Ctrl-C or SIGTERM in the program).
struct ToolIo {
    std::ostream& out;
    std::ostream& err;
    std::function<int()> stopSignal;  // the stop signal received, or 0
    std::string version;              // the tool's version, for the head of an exported profile
};

// Runs qhn-device with its arguments (without the program name) and returns its exit status.
int RunDeviceTool(const std::vector<std::string>& args, ToolIo& io);

}  // namespace qhn::device_cli
