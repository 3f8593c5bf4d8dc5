// qhn-device: reads and sets the device's settings, moves them between the device and profile
// files, and watches its events. Exit status 0 done, 1 some setting failed, 2 wrong usage or an
// invalid file, 3 no device, 130/143 stopped by SIGINT/SIGTERM between two settings.
#include <iostream>
#include <string>
#include <vector>

#include "device_tool.h"
#include "process/arguments_in_code_page.h"
#include "process/standard_descriptors.h"
#include "stop_signals.h"

int main(int argc, char** argv) {
    if (!qhn::process::ensureStandardDescriptorsOpen()) return qhn::device_cli::kExitSomeFailed;
    if (!qhn::process::argumentsInCodePage(argc, argv, "qhn-device")) {
        return qhn::device_cli::kExitUsage;
    }
    qhn::cli::installStopSignalHandler();
    qhn::device_cli::ToolIo io{std::cout, std::cerr, qhn::cli::stopSignal, QHN_DEVICE_TOOL_VERSION};
    return qhn::device_cli::RunDeviceTool({argv + 1, argv + argc}, io);
}
