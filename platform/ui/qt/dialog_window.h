#pragma once

#include <QDialog>
#include <QSize>

class QMenu;
class QMenuBar;

namespace qhn::ui::detail {
class DialogCore;
}

namespace qhn::ui::qt {

// The top-level window of a dialog: its client area, where the controls stand and the dialog
// paints, and above it, when the dialog appended entries to its system menu, a menu bar whose one
// menu "&Window" holds them (the name Windows gives the system menu). The right button's context
// menu and Alt+Space offer the same entries. Keys, the close box and painting go to the dialog's
// handlers as the window system would send them.
class DialogWindow : public QDialog {
  public:
    DialogWindow(detail::DialogCore& core, QWidget* owner);

    QWidget* client() const { return client_; }
    // The client area takes size; the window is as much taller as its menu bar is high.
    void setClientSize(const QSize& size);
    // Called before the window shows: gives it the menu bar when the system menu has entries and
    // there is no bar yet. The window grows by the bar's height about its centre; the client
    // area keeps its size and contents.
    void addMenuBarForEntries();
    // Opens the system menu's entries as a context menu at a position in window coordinates.
    void showSystemMenu(const QPoint& at);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    int menuBarHeight() const;

    detail::DialogCore& core_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    QMenu* windowMenu_ = nullptr;
};

}  // namespace qhn::ui::qt
