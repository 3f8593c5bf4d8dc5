/*
 * One text line goes in and one reply line comes out: split() breaks the line into words,
 * runControlCommand() looks the first word up in the commands() table, checks the word count and
 * calls that entry's handler. Handlers parse their words with small functions that return an empty
 * optional for bad input, and answer with an error before touching the simulator. Valid requests
 * reach it through the QHN5876Sim_ functions, except clear-faults, which uses the Simulator
 * instance directly. The word count check must come first, because handlers index words without
 * looking at the size.
 */
#include "control_commands.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "device_control/qhn5876_sim_control.h"
#include "simulator.h"

namespace qhn::device_sim {
namespace {

constexpr size_t kMaxNameLength = 64;
// The latency error text repeats this limit as a literal, so the two must change together.
constexpr int32_t kMaxLatencyMs = 60000;
constexpr int32_t kTextReplyCapacity = 512;

// Kept as a single line starting with ok, since the protocol allows one line per reply.
const char* const kHelp =
    "ok key | alarm <0-255> | battery <0-255> | delivered | fail <function|*> <count> | "
    "fail-always <function|*> on|off | latency <function|*> <ms> | set <key> <int> | "
    "get <key> | set-text <key> <text> | get-text <key> | count <function|*> | "
    "clear-faults | drift on|off | reachable on|off | power-cycle";

// Accepts a whole decimal word from min to max, both inclusive. Twenty characters are enough for
// the longest int64_t, -9223372036854775808. strtoll stops at the first character it cannot use,
// so 12x leaves end at the x and is refused; a lone minus sign leaves end at the start and is
// refused too.
std::optional<int64_t> parseInteger(const std::string& word, int64_t min, int64_t max) {
    if (word.empty() || word.size() > 20) return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const long long value = std::strtoll(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < min || value > max) return std::nullopt;
    return value;
}

std::optional<bool> parseSwitch(const std::string& word) {
    if (word == "on" || word == "1") return true;
    if (word == "off" || word == "0") return false;
    return std::nullopt;
}

bool isName(const std::string& word) {
    return !word.empty() && word.size() <= kMaxNameLength &&
           std::all_of(word.begin(), word.end(), [](char c) {
               // Explicit ASCII ranges keep the result independent of the process locale, which
               // isalnum would not.
               return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '.';
           });
}

// A function name, or nullptr for "*" (every function).
std::optional<const char*> parseFunction(const std::string& word) {
    // A filled optional holding a null pointer means every function, while an empty optional means
    // a bad word. Callers test the optional, not the pointer, so * passes their check.
    if (word == "*") return static_cast<const char*>(nullptr);
    if (!isName(word)) return std::nullopt;
    // The pointer borrows the word's storage, so it is valid only as long as the Request the word
    // came from.
    return word.c_str();
}

struct Request {
    std::vector<std::string> words;
    std::string rest;  // everything after the second word, for texts
};

// Words are cut at whitespace, but rest is taken from the line itself so that the spacing inside a
// text survives. For "set-text name  a  b" pos moves from 0 to 9 and then to 15, and rest becomes
// "a  b". With two words or fewer rest stays empty.
Request split(const std::string& line) {
    Request request;
    std::istringstream in(line);
    for (std::string word; in >> word;) request.words.push_back(word);
    size_t pos = line.find_first_not_of(' ');
    for (int skip = 0; skip < 2 && pos != std::string::npos; ++skip) {
        pos = line.find(' ', pos);
        if (pos != std::string::npos) pos = line.find_first_not_of(' ', pos);
    }
    if (pos != std::string::npos && request.words.size() > 2) request.rest = line.substr(pos);
    return request;
}

// A device text as one reply line: backslashes and control characters (a line break, an
// escape sequence for the person's terminal) written as \\, \n, \r, \t or \xHH.
std::string escapeControls(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        // char may be signed: without the cast a byte such as 0xC3 would be negative, count as
        // below 0x20 and be escaped. With it, UTF-8 text passes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            escaped += "\\\\";
        } else if (c == '\n') {
            escaped += "\\n";
        } else if (c == '\r') {
            escaped += "\\r";
        } else if (c == '\t') {
            escaped += "\\t";
        } else if (byte < 0x20 || byte == 0x7F) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            escaped += hex;
        } else {
            escaped += c;
        }
    }
    return escaped;
}

const std::string kOk = "ok";
const std::string kUsage = "error usage";

using Handler = std::function<std::string(const Request&)>;

struct Command {
    size_t words;  // including the command itself; 0 for "at least 2"
    Handler run;
};

// Every planned failure and latency goes, and the device answers again.
void clearFaults() {
    // The plan is replaced as a whole by a default one; the lambda leaves the device state and the
    // call log as they are.
    Simulator::instance().control(
        [](DeviceState&, FaultPlan& faults, CallLog&) { faults = FaultPlan{}; });
    Simulator::instance().setReachable(true);
}

std::string fireByte(const Request& r, void (*fire)(uint8_t)) {
    // The range check comes before the cast, which would otherwise turn 256 into 0 and fire a
    // wrong event.
    const auto value = parseInteger(r.words[1], 0, 255);
    if (!value) return "error value must be 0-255";
    fire(static_cast<uint8_t>(*value));
    return kOk;
}

std::string switchCommand(const Request& r, void (*apply)(int32_t)) {
    const auto on = parseSwitch(r.words[1]);
    if (!on) return "error expected on or off";
    apply(*on ? 1 : 0);
    return kOk;
}

// Built on first use and then reused. A handler may index r.words only as far as the count beside
// it promises, so an entry's count and its indexing must change together.
const std::map<std::string, Command>& commands() {
    static const std::map<std::string, Command> table = {
        {"help", {1, [](const Request&) { return std::string(kHelp); }}},
        {"key",
         {1,
          [](const Request&) {
              QHN5876Sim_FireKey();
              return kOk;
          }}},
        {"alarm", {2, [](const Request& r) { return fireByte(r, QHN5876Sim_FireSystemAlarm); }}},
        {"battery", {2, [](const Request& r) { return fireByte(r, QHN5876Sim_FireBattery); }}},
        // Answers once every event fired before has reached its callback.
        {"delivered",
         {1,
          [](const Request&) {
              QHN5876Sim_WaitCallbacksDelivered();
              return kOk;
          }}},
        {"fail",
         {3,
          [](const Request& r) {
              const auto function = parseFunction(r.words[1]);
              const auto count = parseInteger(r.words[2], 0, INT32_MAX);
              if (!function || !count) return std::string("error expected <function|*> <count>");
              QHN5876Sim_FailNext(*function, static_cast<int32_t>(*count));
              return kOk;
          }}},
        {"fail-always",
         {3,
          [](const Request& r) {
              const auto function = parseFunction(r.words[1]);
              const auto on = parseSwitch(r.words[2]);
              if (!function || !on) return std::string("error expected <function|*> on|off");
              QHN5876Sim_FailAlways(*function, *on ? 1 : 0);
              return kOk;
          }}},
        {"latency",
         {3,
          [](const Request& r) {
              const auto function = parseFunction(r.words[1]);
              const auto ms = parseInteger(r.words[2], 0, kMaxLatencyMs);
              if (!function || !ms) return std::string("error expected <function|*> <0-60000>");
              QHN5876Sim_SetLatency(*function, static_cast<int32_t>(*ms));
              return kOk;
          }}},
        {"set",
         {3,
          [](const Request& r) {
              const auto value = parseInteger(r.words[2], INT32_MIN, INT32_MAX);
              if (!isName(r.words[1]) || !value) return std::string("error expected <key> <int>");
              if (QHN5876Sim_SetState(r.words[1].c_str(), static_cast<int32_t>(*value)) != 1) {
                  return std::string("error unknown key");
              }
              return kOk;
          }}},
        {"get",
         {2,
          [](const Request& r) {
              int32_t value = 0;
              if (!isName(r.words[1]) || QHN5876Sim_GetState(r.words[1].c_str(), &value) != 1) {
                  return std::string("error unknown key");
              }
              return kOk + " " + std::to_string(value);
          }}},
        {"set-text",
         {0,
          [](const Request& r) {
              if (!isName(r.words[1])) return std::string("error unknown key");
              // With no text after the key, rest is empty and an empty text is passed on.
              if (QHN5876Sim_SetText(r.words[1].c_str(), r.rest.c_str()) != 1) {
                  return std::string("error unknown key");
              }
              return kOk;
          }}},
        {"get-text",
         {2,
          [](const Request& r) {
              char text[kTextReplyCapacity] = {};
              if (!isName(r.words[1]) ||
                  QHN5876Sim_GetText(r.words[1].c_str(), text, sizeof text) != 1) {
                  return std::string("error unknown key");
              }
              return kOk + " " + escapeControls(text);
          }}},
        {"count",
         {2,
          [](const Request& r) {
              const auto function = parseFunction(r.words[1]);
              if (!function) return std::string("error expected <function|*>");
              return kOk + " " + std::to_string(QHN5876Sim_CallCount(*function));
          }}},
        {"clear-faults",
         {1,
          [](const Request&) {
              clearFaults();
              return kOk;
          }}},
        {"drift", {2, [](const Request& r) { return switchCommand(r, QHN5876Sim_SetDrift); }}},
        {"reachable",
         {2, [](const Request& r) { return switchCommand(r, QHN5876Sim_SetReachable); }}},
        {"power-cycle",
         {1,
          [](const Request&) {
              QHN5876Sim_PowerCycle();
              return kOk;
          }}},
    };
    return table;
}

}  // namespace

std::string runControlCommand(const std::string& line) {
    const Request request = split(line);
    if (request.words.empty()) return "error empty command";
    const auto found = commands().find(request.words[0]);
    if (found == commands().end()) return "error unknown command (try help)";
    const Command& command = found->second;
    // A count of 0 still demands two words, so that the key is present; other entries need an
    // exact match. "alarm" alone ends in error usage, while "alarm 300" fits and is refused by its
    // handler.
    const bool fits =
        command.words == 0 ? request.words.size() >= 2 : request.words.size() == command.words;
    if (!fits) return kUsage;
    return command.run(request);
}

}  // namespace qhn::device_sim
