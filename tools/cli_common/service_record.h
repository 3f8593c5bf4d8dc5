#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "update_observer.h"

namespace qhn::cli {

// What --record appends for one update: enough for a device management tool to know which
// firmware went to which device, and how each step went.
struct ServiceRecord {
    std::chrono::system_clock::time_point time;     // when the update began
    std::chrono::system_clock::time_point endTime;  // when it ended
    std::string tool;
    std::string toolVersion;
    std::string model;
    std::string connectionKey;   // "port" or "channel"
    std::string connection;      // as shown: "COM5 (/dev/ttyUSB0)"
    std::string connectionPath;  // the device the port is, on its own; empty for a channel
    std::string image;           // the image file as named on the command line
    ImageIdentity identity;      // empty until the image was loaded
    std::vector<StepReport> steps;
    bool eraseBegan = false;
    UpdateResult result = UpdateResult::kFailed;
    std::string reason;
    int exitStatus = 0;
};

// The line written right before the device is touched ("record":"began"), so that a power loss
// or a kill leaves a trace of what was under way: one line of JSON ending in a newline.
std::string beganRecordLine(const ServiceRecord& record);
// The line that completes it when the update ends ("record":"ended"), also for an update that
// never touched the device: its steps, result, end time and duration, whether the erase began.
std::string endedRecordLine(const ServiceRecord& record);

// A time as UTC in ISO 8601 with milliseconds: 2026-12-15T06:09:27.123Z.
std::string utcIso8601(std::chrono::system_clock::time_point time);

}  // namespace qhn::cli
