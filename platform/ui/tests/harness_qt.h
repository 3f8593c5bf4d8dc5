#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "on_screen.h"
#include "ui_testing/test_backend_qt.h"

class QMessageBox;

namespace qhn::ui::testing {

// The backend suite's harness of the Qt backend (harness.h): reads the widgets, and acts on them
// as the user's input does: clicks, key presses, picks from a list.
class QtHarness : public qt::TestBackend {
  public:
    QtHarness();

    OnScreen read(CDialog& dialog, int id);
    bool click(CDialog& dialog, int id);
    bool type(CDialog& dialog, int id, const std::string& text);
    bool select(CDialog& dialog, int id, int index);
    bool slide(CDialog& dialog, int id, int pos);
    bool typeField(CDialog& dialog, int id, int field, const std::string& digits);
    void answerMessageBox(int result, std::function<void()> whileOpen = {});
    std::vector<BoxSeen> boxesSeen() const { return seen_; }

  private:
    struct Answer {
        int result;
        std::function<void()> whileOpen;
    };
    // Answers the message box on the screen, if a new one is there and an answer waits.
    void answerShownBox();

    std::deque<Answer> answers_;
    std::vector<BoxSeen> seen_;
    QPointer<QMessageBox> answered_;
    QTimer poll_;
};

}  // namespace qhn::ui::testing
