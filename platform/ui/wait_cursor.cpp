/*
 * Marks the current backend busy for the object's lifetime; without a backend, both ends do
 * nothing.
 */
#include "ui/wait_cursor.h"

#include "backend.h"

namespace qhn::ui {

CWaitCursor::CWaitCursor() {
    if (detail::Backend* backend = detail::currentBackend()) backend->setBusy(true);
}

CWaitCursor::~CWaitCursor() {
    if (detail::Backend* backend = detail::currentBackend()) backend->setBusy(false);
}

}  // namespace qhn::ui
