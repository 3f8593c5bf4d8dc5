#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "on_screen.h"
#include "ui_testing/test_backend_headless.h"

namespace qhn::ui::testing {

// The backend suite's harness of the headless backend (harness.h): the user is the session's
// driver, and reading back is the control's state.
class HeadlessHarness : public headless::TestBackend {
  public:
    OnScreen read(CDialog& dialog, int id);
    bool click(CDialog& dialog, int id);
    bool type(CDialog& dialog, int id, const std::string& text);
    bool select(CDialog& dialog, int id, int index);
    bool slide(CDialog& dialog, int id, int pos);
    bool typeField(CDialog& dialog, int id, int field, const std::string& digits);
    void answerMessageBox(int result, std::function<void()> whileOpen = {});
    std::vector<BoxSeen> boxesSeen();

  private:
    const std::thread::id uiThread_ = std::this_thread::get_id();
    std::vector<bool> answeredOnUiThread_;
};

}  // namespace qhn::ui::testing
