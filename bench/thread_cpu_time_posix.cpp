#include "thread_cpu_time.h"

#include <dirent.h>

#include <fstream>

namespace qhn::bench {

std::set<std::string> threadIds() {
    std::set<std::string> ids;
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] != '.') ids.insert(entry->d_name);
        }
        closedir(tasks);
    }
    return ids;
}

std::chrono::nanoseconds threadCpuTime(const std::string& threadId) {
    // The first field of schedstat is the time spent on a CPU, in nanoseconds.
    std::ifstream schedstat("/proc/self/task/" + threadId + "/schedstat");
    long long onCpu = 0;
    schedstat >> onCpu;
    return std::chrono::nanoseconds(onCpu);
}

}  // namespace qhn::bench
