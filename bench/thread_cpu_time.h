#pragma once

#include <chrono>
#include <set>
#include <string>

namespace qhn::bench {

// Ids of the calling process's threads.
std::set<std::string> threadIds();

// CPU time a thread of this process has used so far.
std::chrono::nanoseconds threadCpuTime(const std::string& threadId);

}  // namespace qhn::bench
