/*
 * Reads thread ids and CPU times through Win32 handles, each closed before its function returns.
 * Ids travel as decimal text, which threadCpuTime turns back into a number.
 */
#include <windows.h>
// After windows.h, which it needs.
#include <tlhelp32.h>

#include "thread_cpu_time.h"

namespace qhn::bench {

namespace {

// The two halves join into one count of 100 ns units: high 1 and low 5 give 4294967301.
uint64_t hundredsOfNanoseconds(const FILETIME& time) {
    return (uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

}  // namespace

std::set<std::string> threadIds() {
    std::set<std::string> ids;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return ids;
    THREADENTRY32 entry{};
    // Thread32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        // The snapshot holds the threads of all processes, so others are filtered out.
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) {
            ids.insert(std::to_string(entry.th32ThreadID));
        }
    }
    CloseHandle(snapshot);
    return ids;
}

std::chrono::nanoseconds threadCpuTime(const std::string& threadId) {
    const HANDLE thread = OpenThread(THREAD_QUERY_LIMITED_INFORMATION, FALSE, std::stoul(threadId));
    if (thread == nullptr) return {};
    FILETIME created{}, exited{}, kernel{}, user{};
    const bool got = GetThreadTimes(thread, &created, &exited, &kernel, &user) != FALSE;
    CloseHandle(thread);
    if (!got) return {};
    // Kernel 20000 plus user 30000 units give 5000000 ns.
    return std::chrono::nanoseconds(100 *
                                    (hundredsOfNanoseconds(kernel) + hundredsOfNanoseconds(user)));
}

}  // namespace qhn::bench
