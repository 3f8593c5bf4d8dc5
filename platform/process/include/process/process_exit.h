#pragma once

namespace qhn::process {

// True while the system detaches the library from a process that is exiting. On Windows the
// other threads are gone by then, killed wherever they were (inside a port call, holding a
// lock): nothing they used may be joined, locked or closed, and the system frees all of it.
// Elsewhere the threads still run when the library's objects are destroyed at exit.
#ifdef _WIN32
bool processIsExiting();
#else
inline bool processIsExiting() { return false; }
#endif

}  // namespace qhn::process
