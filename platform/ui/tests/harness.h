#pragma once

// The harness of the backend suite: each backend built runs the same typed tests (the files
// backend_*_test.cpp) through a harness of its own, which starts the backend, shows dialogs on it
// (its TestBackend: runShown, runModal, runUntil), reads back what a control shows and acts as
// the user would. Every harness has these calls:
//
//   OnScreen read(CDialog&, int id)          what the control shows now, read from the backend's
//                                            own widget or window (headless: the control's state)
//   bool click(CDialog&, int id)             push button or check box
//   bool type(CDialog&, int id, text)        replaces an edit's or combo box's text key by key
//   bool select(CDialog&, int id, index)     combo item, list box line or tab
//   bool slide(CDialog&, int id, pos)        drags a track bar's thumb
//   bool typeField(CDialog&, int id, field, digits)   one field of an IP address control
//   void answerMessageBox(result, whileOpen) answers the next message box with the button of
//                                            result, after running whileOpen inside its loop
//   std::vector<BoxSeen> boxesSeen()         the boxes answered so, in order
//
// An action returns false, and does nothing, when a user could not do it: the control is
// missing, of another kind, disabled, hidden or read-only, or a box or dialog is open above it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "harness_headless.h"
#ifdef QHN_UI_TESTING_QT
#include "harness_qt.h"
#endif
#ifdef _WIN32
#include "harness_win32.h"
#endif
#include "ui_testing/test_backends.h"

namespace qhn::ui::testing {

// clang-format off
using Harnesses = ::testing::Types<HeadlessHarness
#ifdef QHN_UI_TESTING_QT
                                   , QtHarness
#endif
#ifdef _WIN32
                                   , Win32Harness
#endif
                                   >;
// clang-format on

template <typename Harness>
class BackendTest : public ::testing::Test {
  protected:
    Harness backend;
};

}  // namespace qhn::ui::testing
