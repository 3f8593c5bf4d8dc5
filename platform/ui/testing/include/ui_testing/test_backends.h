#pragma once

// The backends built here, each as tests show windows on it, for typed tests that run on every
// one of them:
//
//   template <typename Backend> class MyLayout : public ::testing::Test { Backend backend; };
//   TYPED_TEST_SUITE(MyLayout, qhn::ui::TestBackends, qhn::ui::TestBackendName);
//
// Every TestBackend has the same calls (runShown, runModal, runUntil, selectTab, caption,
// clientSize, templateSize, layoutFaults, pageFaults, saveScreenshot;
// ui_testing/test_backend_headless.h says what each does). Headless always; Qt in a Linux build
// with it, where the test program's main makes the QApplication (qhn_ui_test_main); Win32 on
// Windows.
#include <gtest/gtest.h>

#include <string>

#include "ui_testing/test_backend_headless.h"
#ifdef QHN_UI_TESTING_QT
#include "ui_testing/test_backend_qt.h"
#endif
#ifdef _WIN32
#include "ui_testing/test_backend_win32.h"
#endif

namespace qhn::ui {

// clang-format off
using TestBackends = ::testing::Types<headless::TestBackend
#ifdef QHN_UI_TESTING_QT
                                      , qt::TestBackend
#endif
#ifdef _WIN32
                                      , win32::TestBackend
#endif
                                      >;
// clang-format on

// Names typed tests after their backend: Layout/Headless, Layout/Qt, Layout/Win32.
struct TestBackendName {
    template <typename Backend>
    static std::string GetName(int) {
        return Backend::kName;
    }
};

}  // namespace qhn::ui
