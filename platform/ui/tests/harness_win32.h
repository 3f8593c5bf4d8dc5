#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "on_screen.h"
#include "ui_testing/test_backend_win32.h"

namespace qhn::ui::testing {

// The backend suite's harness of the Win32 backend (harness.h): reads the controls' windows
// through their messages, and acts on them with the messages the user's input makes: clicks,
// characters, the notifications of a pick.
class Win32Harness : public win32::TestBackend {
  public:
    Win32Harness();
    ~Win32Harness();

    OnScreen read(CDialog& dialog, int id);
    bool click(CDialog& dialog, int id);
    bool type(CDialog& dialog, int id, const std::string& text);
    bool select(CDialog& dialog, int id, int index);
    bool slide(CDialog& dialog, int id, int pos);
    bool typeField(CDialog& dialog, int id, int field, const std::string& digits);
    void answerMessageBox(int result, std::function<void()> whileOpen = {});
    std::vector<BoxSeen> boxesSeen() const { return seen_; }

    // Answers the message box on the screen, if a new one is there and an answer waits.
    void answerShownBox();

  private:
    struct Answer {
        int result;
        std::function<void()> whileOpen;
    };

    std::deque<Answer> answers_;
    std::vector<BoxSeen> seen_;
    void* answered_ = nullptr;  // the window of the box answered last
    unsigned long uiThread_;
    std::uintptr_t poll_;
};

}  // namespace qhn::ui::testing
