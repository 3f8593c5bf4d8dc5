#pragma once

#include <thread>

namespace qhn::sync {

// Gives the thread a name that debuggers and process lists show (at most 15 characters are
// kept). Naming is a diagnostic aid, so a refusal is ignored.
void nameThread(std::thread& thread, const char* name);

}  // namespace qhn::sync
