#pragma once

#include <string>

namespace qhn::sim_test {

// The ways of leaving a connected library that library_unload_probe plays.
inline constexpr const char* kUnloadScenarios[] = {"free-while-connected", "disconnect-then-free",
                                                   "exit-while-connected"};

// What a run of library_unload_probe came to.
enum class ProbeOutcome { kBehaved, kMisbehaved, kNoDevice, kHung };

// Runs library_unload_probe (beside the calling program) in a process of its own on the library
// file with its connect and disconnect functions and a scenario of kUnloadScenarios; a probe that
// has not ended within 60 s (a deadlock at unload or exit) is ended and reported as hung.
ProbeOutcome runUnloadProbe(const std::string& library, const std::string& connect,
                            const std::string& disconnect, const std::string& scenario);

// The scenario's name as a test name (dashes to underscores).
std::string scenarioTestName(const std::string& scenario);

}  // namespace qhn::sim_test
