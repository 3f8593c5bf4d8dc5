#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "image_description.h"
#include "service_record.h"
#include "terminal_progress.h"
#include "update_observer.h"

namespace qhn::cli {

// Exit statuses of both update tools.
constexpr int kExitUpdated = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
// The service record could not be written: before the device was touched (nothing was done), or
// at the end of an update that succeeded. A failed or stopped update keeps its own status.
constexpr int kExitNotRecorded = 4;
constexpr int kExitSignalBase = 128;  // plus the number of the stop signal

// The arguments both tools take.
struct CommonOptions {
    std::string imagePath;
    std::string expectSha256;  // lower-case hex, or empty
    std::string recordPath;
    bool inspect = false;
    bool trace = false;
    bool json = false;         // --inspect only
    std::string inspectModel;  // the model --model named, for --inspect; empty: none named
};

// Their lines of the usage text.
extern const char* const kCommonUsage;

enum class ArgumentUse { kTaken, kNotCommon, kWrong };

// Takes argv[i], with its value, when it is an argument both tools share (the image path
// included), advancing i past the value. kWrong comes with a line on standard error.
ArgumentUse takeCommonArgument(const char* tool, int argc, char** argv, int& i,
                               CommonOptions& options);

// Takes argv[i] when it is one of a tool's own arguments: kTaken (i advanced past its value),
// kNotCommon when it is not the tool's, kWrong after a line on standard error.
using ToolArgumentTaker = std::function<ArgumentUse(int argc, char** argv, int& i)>;

// Reads the command line: --help, the tool's own arguments, then the shared ones; an image is
// required. Returns the exit status when the program ends here (help shown, wrong usage, with
// the usage text where no line said what was wrong), else nothing.
std::optional<int> readCommandLine(const char* tool, int argc, char** argv,
                                   const ToolArgumentTaker& takeToolArgument,
                                   void (*printUsage)(std::FILE* out), CommonOptions& options);

// What an update tool tells about itself for its lines and its service record.
struct ToolFacts {
    const char* tool;
    const char* model;
    const char* connectionKey;  // "port" or "channel"
    std::string connection;
    std::string connectionPath;  // the port's device on its own; empty for a channel
};

// What both tools do around their update procedure: the record file checked before any device
// is touched, standard output silenced unless traced, the stop signals taken, progress on
// standard error, the closing line, the exit status and the service record.
class UpdateSession {
  public:
    UpdateSession(ToolFacts facts, const CommonOptions& options);
    UpdateSession(const UpdateSession&) = delete;
    UpdateSession& operator=(const UpdateSession&) = delete;

    // False, with the reason on standard error, when the record file cannot be appended to.
    bool prepare();
    // Appends the record's first line; "" when done, else why not (the update must not go on).
    std::string recordTheBeginning();
    const UpdateObserver& observer() const { return observer_; }
    // Shows how the update ended, appends the record and returns the exit status.
    int finish(const UpdateOutcome& outcome, const char* successLine);

  private:
    ToolFacts facts_;
    const CommonOptions& options_;
    TerminalProgress progress_;
    ServiceRecord record_;
    bool recordFailed_ = false;
    UpdateObserver observer_;
};

// What a tool does once its command line is read: describes the image for --inspect, else runs
// `update` in an UpdateSession. Returns the exit status.
int inspectOrUpdate(const ToolFacts& facts, const CommonOptions& options,
                    const ImageLayoutReader& readLayout,
                    const std::function<UpdateOutcome(const UpdateObserver&)>& update,
                    const char* successLine);

}  // namespace qhn::cli
