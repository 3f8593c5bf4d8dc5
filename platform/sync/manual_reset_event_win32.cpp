#include "sync/manual_reset_event.h"

#include <windows.h>

#include <cstdlib>

namespace qhn::sync {

ManualResetEvent::ManualResetEvent(bool signalled)
    : handle_(CreateEventW(nullptr, TRUE, signalled ? TRUE : FALSE, nullptr)) {
    // Without its event the hand-over cannot work at all; the system is out of handles.
    if (handle_ == nullptr) std::abort();
}

ManualResetEvent::~ManualResetEvent() { CloseHandle(handle_); }

void ManualResetEvent::set() { SetEvent(handle_); }

void ManualResetEvent::reset() { ResetEvent(handle_); }

bool ManualResetEvent::waitFor(uint32_t timeoutMs) {
    return WaitForSingleObject(handle_, timeoutMs) == WAIT_OBJECT_0;
}

bool ManualResetEvent::isSet() { return WaitForSingleObject(handle_, 0) == WAIT_OBJECT_0; }

}  // namespace qhn::sync
