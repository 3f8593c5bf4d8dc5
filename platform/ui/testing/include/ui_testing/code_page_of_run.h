#pragma once

namespace qhn::ui::testing {

constexpr unsigned kUtf8CodePage = 65001;

// The code page the run's narrow texts are in, for tests whose narrow bytes are of one code page:
// UTF-8 on Linux, the system's ANSI code page on Windows (scripts/windows.sh runs the tests
// labelled code_page in 1252 and again in 1251).
unsigned codePageOfRun();

}  // namespace qhn::ui::testing
