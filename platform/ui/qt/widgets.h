#pragma once

#include <QGroupBox>
#include <QTabBar>
#include <QTreeWidget>
#include <QWidget>
#include <string>
#include <vector>

#include "ui/dialog.h"

namespace qhn::ui::detail {
class DialogCore;
}

namespace qhn::ui::qt {

// A tab bar whose tabs take the sizes the dialog core computes, so both backends agree on
// every tab rectangle.
class TabBar : public QTabBar {
  public:
    TabBar(detail::DialogCore& core, int id, QWidget* parent);

  protected:
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }

  private:
    detail::DialogCore& core_;
    int id_;
};

// Tab control: a row of tabs over a framed page area. Child pages are placed on it.
class TabHost : public QWidget {
  public:
    TabHost(detail::DialogCore& core, int id, QWidget* parent);
    TabBar* bar() const { return bar_; }
    // Places the tab bar over the tabs' rectangles; call after tabs or their size change.
    void layoutTabs(const Rect& firstTab);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TabBar* bar_;
};

// Group box drawn as the template places it: an etched frame whose top line runs through the
// middle of the caption's line at the rectangle's top, the caption on the line near the left.
// (The style's own group box puts the caption above the frame, a line lower than the template.)
class GroupFrame : public QGroupBox {
  public:
    explicit GroupFrame(QWidget* parent) : QGroupBox(parent) {}

  protected:
    void paintEvent(QPaintEvent* event) override;
};

// List view with the rows' texts as it last showed them, so that a change is found by comparing
// the framework's texts instead of reading every row back from the widget.
class ReportList : public QTreeWidget {
  public:
    explicit ReportList(QWidget* parent) : QTreeWidget(parent) {}
    std::vector<std::vector<std::string>> shownRows;
};

}  // namespace qhn::ui::qt
