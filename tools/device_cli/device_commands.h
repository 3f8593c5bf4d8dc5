#pragma once

#include <string>
#include <vector>

#include "device_tool.h"

namespace qhn::device_cli {

// What the command line asked for; the command's own arguments in operands.
struct Request {
    std::string command;
    std::vector<std::string> operands;
    bool json = false;
    bool withKeys = false;
    bool dryRun = false;
    bool save = false;
};

// The commands; each runs on a connected device and returns the exit status.
int RunInfo(const Request& request, ToolIo& io);
int RunGet(const Request& request, ToolIo& io);
int RunSet(const Request& request, ToolIo& io);
int RunExport(const Request& request, ToolIo& io);
int RunDiff(const Request& request, ToolIo& io);
int RunApply(const Request& request, ToolIo& io);
int RunWatch(const Request& request, ToolIo& io);

// The device control library connected for a command, or the report that there is no device
// (then the command returns kExitNoDevice). Commands connect once their input is checked;
// the connection ends with the command.
class DeviceConnection {
  public:
    DeviceConnection(const Request& request, ToolIo& io);
    ~DeviceConnection();
    DeviceConnection(const DeviceConnection&) = delete;
    DeviceConnection& operator=(const DeviceConnection&) = delete;

    bool Connected() const { return connected_; }

  private:
    bool connected_;
};

// Reports wrong usage or an invalid file (line and key where known) and gives kExitUsage.
int UsageError(const Request& request, ToolIo& io, const std::string& message, int line = 0,
               const std::string& key = "");

}  // namespace qhn::device_cli
