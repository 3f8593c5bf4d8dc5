#include "device_tool.h"

#include <map>

#include "device_commands.h"
#include "device_control/qhn5876.h"
#include "text/json_value.h"
#include "process/standard_options.h"
#include "text/shown_text.h"

namespace qhn::device_cli {

using text::Json;

namespace {

// Long enough for every message of ours with a file name in it.
constexpr std::size_t kLongestMessageBytes = 400;

constexpr const char* kUsage =
    "usage: qhn-device COMMAND [--json]\n"
    "  info                       versions, hardware revision, IMEI, supply, batteries\n"
    "  get [KEY...]               settings and read-only values (all without KEY)\n"
    "  set KEY=VALUE... [--dry-run] [--save]\n"
    "  export FILE [--with-keys]  the device's settings into a profile (FILE - : standard output)\n"
    "  diff FILE                  where the device differs from a profile\n"
    "  apply FILE [--dry-run] [--save]\n"
    "                             writes the settings that differ; --save stores them in the\n"
    "                             device's flash once every one was applied\n"
    "  watch                      the device's events until Ctrl-C\n"
    "--json prints one JSON document (watch: one JSON object a line).\n"
    "Exit status: 0 done, 1 some setting failed (diff: differences), 2 wrong usage or invalid\n"
    "file (nothing written), 3 no device, 130/143 stopped by Ctrl-C/SIGTERM between settings.\n";

using Command = int (*)(const Request&, ToolIo&);

// Each command with the options it takes and its count of operands (-1: any).
struct CommandShape {
    Command run;
    int operands;
    bool withKeys;
    bool writes;  // takes --dry-run and --save
};

// Built at the first call and then shared unchanged, so Parse and RunDeviceTool look a command up
// in the same table.
const std::map<std::string, CommandShape>& Commands() {
    static const std::map<std::string, CommandShape> commands{
        {"info", {RunInfo, 0, false, false}},   {"get", {RunGet, -1, false, false}},
        {"set", {RunSet, -1, false, true}},     {"export", {RunExport, 1, true, false}},
        {"diff", {RunDiff, 1, false, false}},   {"apply", {RunApply, 1, false, true}},
        {"watch", {RunWatch, 0, false, false}},
    };
    return commands;
}

// Parses the arguments; "" when they make a request, else what is wrong.
std::string Parse(const std::vector<std::string>& args, Request& request) {
    // Options may stand before or after the command and its operands; the first argument that is
    // no option is the command. "--json apply a.ini --save" gives command apply, operands {a.ini},
    // json and save. The flags stay in the request when parsing fails later, since UsageError
    // reads json from it.
    for (const std::string& arg : args) {
        if (arg == "--json") {
            request.json = true;
        } else if (arg == "--with-keys") {
            request.withKeys = true;
        } else if (arg == "--dry-run") {
            request.dryRun = true;
        } else if (arg == "--save") {
            request.save = true;
        } else if (arg.size() > 1 && arg[0] == '-' && arg != "-") {
            // A lone "-" has size 1, so it is not taken as an option and can be the FILE of
            // export.
            return "unknown option " + arg;
        } else if (request.command.empty()) {
            request.command = arg;
        } else {
            request.operands.push_back(arg);
        }
    }
    if (request.command.empty()) return "no command given";
    const auto found = Commands().find(request.command);
    if (found == Commands().end()) return "unknown command " + request.command;
    const CommandShape& shape = found->second;
    // A count of -1 skips this check, so get and set accept any number of operands here, even
    // none.
    if (shape.operands >= 0 && static_cast<int>(request.operands.size()) != shape.operands) {
        // The table holds only the counts 0, 1 and -1, so a failed check with a nonzero count
        // means one FILE. A command with two operands would need another text.
        return request.command + " takes " +
               (shape.operands == 0 ? std::string("no operand") : std::string("one FILE"));
    }
    if (request.withKeys && !shape.withKeys) return "--with-keys is for export only";
    if ((request.dryRun || request.save) && !shape.writes) {
        return "--dry-run and --save are for set and apply only";
    }
    return "";
}

}  // namespace

int UsageError(const Request& request, ToolIo& io, const std::string& text, int line,
               const std::string& key) {
    // The message echoes what the user gave: control characters escaped, cut to one short line.
    const std::string message = text::shownText(text, kLongestMessageBytes);
    if (request.json) {
        Json error = Json::Object();
        error.Set("reason", message);
        if (line > 0) error.Set("line", line);
        if (!key.empty()) error.Set("key", key);
        io.out << Json::Object().Set("error", std::move(error)).Text() << "\n";
    }
    io.err << "qhn-device: " << message << "\n";
    return kExitUsage;
}

// The failure is reported here, so a command only has to test Connected() and return
// kExitNoDevice.
DeviceConnection::DeviceConnection(const Request& request, ToolIo& io)
    : connected_(Connect() == 1) {
    if (connected_) return;
    const std::string reason =
        "no device: Connect failed (the device control library found no device)";
    if (request.json) {
        io.out << Json::Object().Set("error", Json::Object().Set("reason", reason)).Text() << "\n";
    }
    io.err << "qhn-device: " << reason << "\n";
}

// Pairs Disconnect with a successful Connect on every way out of a command, early returns
// included.
DeviceConnection::~DeviceConnection() {
    if (connected_) Disconnect();
}

int RunDeviceTool(const std::vector<std::string>& args, ToolIo& io) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        io.out << kUsage;
        return kExitDone;
    }
    if (args.size() == 1 && args[0] == "--version") {
        io.out << "qhn-device " << process::suiteVersion() << "\n";
        return kExitDone;
    }
    Request request;
    const std::string wrong = Parse(args, request);
    if (!wrong.empty()) {
        UsageError(request, io, wrong);
        io.err << kUsage;
        return kExitUsage;
    }
    return Commands().at(request.command).run(request, io);
}

}  // namespace qhn::device_cli
