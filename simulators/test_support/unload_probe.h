#pragma once

#include <string>

namespace qhn::sim_test {

// The ways of leaving a connected library that library_unload_probe plays with any library.
inline constexpr const char* kUnloadScenarios[] = {"free-while-connected", "disconnect-then-free",
                                                   "exit-while-connected"};
// Played with a library that calls back: the process exits while its thread delivers events.
inline constexpr const char* kExitWhileDelivering = "exit-while-delivering";

// A hang at exit may strike one run in ten or fewer: a scenario passes only after this many
// runs in a row behaved (a one-in-ten hang passes them with odds below 1 in 30,000).
inline constexpr int kRunsPerScenario = 100;

// What a run of library_unload_probe plays: the library file with its connect and disconnect
// functions, a scenario, and for kExitWhileDelivering the library's function that registers a
// void(void) callback and the one that fires it.
struct ProbeRun {
    std::string library;
    std::string connect;
    std::string disconnect;
    std::string scenario;
    std::string registerCallback = {};
    std::string fireCallback = {};
};

// What a run of library_unload_probe came to.
enum class ProbeOutcome { kBehaved, kMisbehaved, kNoDevice, kHung };

// Runs library_unload_probe (beside the calling program) in a process of its own, up to `runs`
// times, and returns the first outcome other than kBehaved (kBehaved when every run behaved); a
// probe that has not ended within 60 s (a deadlock at unload or exit) is ended and reported as
// hung.
ProbeOutcome runUnloadProbe(const ProbeRun& run, int runs = kRunsPerScenario);

// The scenario's name as a test name (dashes to underscores).
std::string scenarioTestName(const std::string& scenario);

}  // namespace qhn::sim_test
