#include "front_end.h"

#include <cstdio>
#include <set>

#include "console.h"
#include "files/append_file.h"
#include "image_fingerprint.h"
#include "printable_text.h"
#include "process/standard_options.h"
#include "stop_signals.h"

namespace qhn::cli {

const char* const kCommonUsage =
    "  --expect-sha256 HEX  refuse, before the device is touched, an image with another SHA-256\n"
    "  --record FILE        append to FILE a line of JSON when the update is about to touch the\n"
    "                       device and one when it ends (exit 4 when FILE cannot be written)\n"
    "  --inspect IMAGE      describe the image file without a device (held against --model and\n"
    "                       --expect-sha256; --json: as one JSON document)\n"
    "  --trace              show the library's trace on standard output\n";

ArgumentUse takeCommonArgument(const char* tool, int argc, char** argv, int& i,
                               CommonOptions& options) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    const bool takesValue = arg == "--expect-sha256" || arg == "--record" || arg == "--inspect";
    if (takesValue && !hasValue) {
        std::fprintf(stderr, "%s: %s needs a value\n", tool, arg.c_str());
        return ArgumentUse::kWrong;
    }
    if (arg == "--trace") {
        options.trace = true;
    } else if (arg == "--json") {
        options.json = true;
    } else if (arg == "--expect-sha256") {
        const auto sha256 = parseSha256(argv[++i]);
        if (!sha256) {
            std::fprintf(stderr, "%s: --expect-sha256 takes 64 hexadecimal digits, not %s\n", tool,
                         printableText(argv[i]).c_str());
            return ArgumentUse::kWrong;
        }
        options.expectSha256 = *sha256;
    } else if (arg == "--record") {
        options.recordPath = argv[++i];
        if (options.recordPath.empty()) {
            std::fprintf(stderr, "%s: --record takes a file name\n", tool);
            return ArgumentUse::kWrong;
        }
    } else if (arg == "--inspect" || arg.rfind("-", 0) != 0) {
        if (!options.imagePath.empty()) {
            std::fprintf(stderr, "%s: one image at a time\n", tool);
            return ArgumentUse::kWrong;
        }
        options.inspect = options.inspect || arg == "--inspect";
        options.imagePath = arg == "--inspect" ? argv[++i] : arg;
    } else {
        return ArgumentUse::kNotCommon;
    }
    return ArgumentUse::kTaken;
}

std::optional<int> readCommandLine(const char* tool, int argc, char** argv,
                                   const ToolArgumentTaker& takeToolArgument,
                                   void (*printUsage)(std::FILE* out), CommonOptions& options) {
    if (const auto answered = process::answerStandardOption(argc, argv, tool, printUsage)) {
        return *answered;
    }
    std::set<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            printUsage(stdout);
            return kExitUpdated;
        }
        // Which of two values a script meant is anyone's guess: refused.
        if (arg.rfind("--", 0) == 0 && !given.insert(arg).second) {
            std::fprintf(stderr, "%s: %s is given twice\n", tool, arg.c_str());
            return kExitUsage;
        }
        ArgumentUse use = takeToolArgument(argc, argv, i);
        if (use == ArgumentUse::kNotCommon) use = takeCommonArgument(tool, argc, argv, i, options);
        if (use == ArgumentUse::kTaken) continue;
        if (use == ArgumentUse::kNotCommon) printUsage(stderr);
        return kExitUsage;
    }
    if (options.imagePath.empty()) {
        printUsage(stderr);
        return kExitUsage;
    }
    if (options.json && !options.inspect) {
        std::fprintf(stderr, "%s: --json is for --inspect\n", tool);
        return kExitUsage;
    }
    return std::nullopt;
}

UpdateSession::UpdateSession(ToolFacts facts, const CommonOptions& options)
    : facts_(std::move(facts)), options_(options), progress_(stderr, standardErrorIsTerminal()) {
    record_.time = std::chrono::system_clock::now();
    record_.tool = facts_.tool;
    record_.toolVersion = process::suiteVersion();
    record_.model = facts_.model;
    record_.connectionKey = facts_.connectionKey;
    record_.connection = facts_.connection;
    record_.connectionPath = facts_.connectionPath;
    record_.image = options_.imagePath;
    observer_.info = [this](const std::string& line) { progress_.info(line.c_str()); };
    observer_.progress = [this](const StageProgress& stage) { progress_.show(stage); };
    observer_.stopRequested = [] { return stopSignal() != 0; };
    observer_.imageIdentified = [this](const ImageIdentity& image) { record_.identity = image; };
    observer_.stepEnded = [this](const StepReport& step) { record_.steps.push_back(step); };
    observer_.aboutToTouchTheDevice = [this] { return recordTheBeginning(); };
}

bool UpdateSession::prepare() {
    if (!options_.recordPath.empty()) {
        const std::string error = files::appendInOneWrite(options_.recordPath, {});
        if (!error.empty()) {
            std::fprintf(stderr, "%s: the service record %s cannot be appended to: %s\n",
                         facts_.tool, printableText(options_.recordPath).c_str(), error.c_str());
            recordFailed_ = true;
            return false;
        }
    }
    if (!options_.trace) silenceStandardOutput();
    installStopSignalHandler();
    return true;
}

std::string UpdateSession::recordTheBeginning() {
    if (options_.recordPath.empty()) return {};
    const std::string error =
        files::appendInOneWrite(options_.recordPath, beganRecordLine(record_));
    if (error.empty()) return {};
    recordFailed_ = true;
    return "the service record " + printableText(options_.recordPath) +
           " cannot be appended to: " + error + "; the device was not touched";
}

int UpdateSession::finish(const UpdateOutcome& outcome, const char* successLine) {
    progress_.finishLine();
    int status = kExitUpdated;
    switch (outcome.result) {
        case UpdateResult::kUpdated:
            std::fprintf(stderr, "%s\n", successLine);
            break;
        case UpdateResult::kFailed:
            std::fprintf(stderr, "%s: %s\n", facts_.tool, outcome.reason.c_str());
            status = kExitFailed;
            break;
        case UpdateResult::kInterrupted:
            std::fprintf(stderr, "%s: %s\n", facts_.tool, outcome.reason.c_str());
            status = kExitSignalBase + stopSignal();
            break;
    }
    if (options_.recordPath.empty()) return status;
    // The first line could not be written: nothing was done, and no second line can complete it.
    if (recordFailed_) return kExitNotRecorded;
    record_.endTime = std::chrono::system_clock::now();
    record_.eraseBegan = outcome.eraseBegan;
    record_.result = outcome.result;
    record_.reason = outcome.reason;
    record_.exitStatus = status;
    const std::string error =
        files::appendInOneWrite(options_.recordPath, endedRecordLine(record_));
    if (!error.empty()) {
        std::fprintf(stderr, "%s: the service record could not be appended to %s: %s\n",
                     facts_.tool, printableText(options_.recordPath).c_str(), error.c_str());
        // An update is success only with its record; a failure keeps its own status.
        if (status == kExitUpdated) return kExitNotRecorded;
    }
    return status;
}

int inspectOrUpdate(const ToolFacts& facts, const CommonOptions& options,
                    const ImageLayoutReader& readLayout,
                    const std::function<UpdateOutcome(const UpdateObserver&)>& update,
                    const char* successLine) {
    if (options.inspect) {
        return inspectImage(facts.tool, options.imagePath, readLayout,
                            {options.inspectModel, options.expectSha256, options.json}, stdout,
                            stderr);
    }
    UpdateSession session(facts, options);
    if (!session.prepare()) return kExitNotRecorded;
    return session.finish(update(session.observer()), successLine);
}

}  // namespace qhn::cli
