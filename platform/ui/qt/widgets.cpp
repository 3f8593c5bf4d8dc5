#include "qt/widgets.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>

#include "dialog_core.h"
#include "qt/mnemonic.h"

namespace qhn::ui::qt {

namespace {

// How much lower than the selected tab the others start, and how thick the pane's edge is.
constexpr int kUnselectedTabDrop = 2;
constexpr int kPaneEdgeWidth = 2;

}  // namespace

TabBar::TabBar(detail::DialogCore& core, int id, QWidget* parent)
    : QTabBar(parent), core_(core), id_(id) {
    setExpanding(false);
    setDrawBase(false);
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // The caption fills the tab the core sized, without the style's own padding. As on Windows,
    // the selected tab is raised (the others start 2 pixels lower) and in the pane's colour; the
    // others are a shade darker.
    const QColor pane = palette().color(QPalette::Window);
    setStyleSheet(
        QStringLiteral("QTabBar::tab { padding: 0px; margin: 0px; border: 1px solid palette(mid);"
                       " border-bottom: none; background: %1; }"
                       "QTabBar::tab:!selected { margin-top: %2px; background: %3; }")
            .arg(pane.name())
            .arg(kUnselectedTabDrop)
            .arg(pane.darker(110).name()));
}

QSize TabBar::tabSizeHint(int index) const {
    const detail::ControlState* tab = core_.find(id_);
    if (tab == nullptr) return QTabBar::tabSizeHint(index);
    const Rect rect = core_.tabItemRect(*tab, index);
    return {rect.width(), rect.height()};
}

TabHost::TabHost(detail::DialogCore& core, int id, QWidget* parent)
    : QWidget(parent), bar_(new TabBar(core, id, this)) {}

void TabHost::layoutTabs(const Rect& firstTab) {
    bar_->setGeometry(firstTab.left, firstTab.top, width() - 2 * firstTab.left, firstTab.height());
}

void TabHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    const int top = bar_->geometry().bottom() + 1;
    frame.rect = QRect(0, top, width(), height() - top);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    // The selected tab joins its pane: the pane's top edge does not run under it.
    const int selected = bar_->currentIndex();
    if (selected < 0) return;
    const QRect tab = bar_->tabRect(selected).translated(bar_->pos());
    painter.fillRect(QRect(tab.left() + 1, top, tab.width() - 2, kPaneEdgeWidth),
                     palette().color(QPalette::Window));
}

void GroupFrame::paintEvent(QPaintEvent*) {
    constexpr int kCaptionIndent = 6;  // pixels from the frame's left edge to the caption
    constexpr int kCaptionGap = 2;     // pixels the frame line stops short of the caption
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect frame(0, top, width() - 2, height() - top - 2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    const QString caption = withoutMnemonic(title());
    if (caption.isEmpty()) return;
    const QRect text(kCaptionIndent, 0, metrics.horizontalAdvance(caption), metrics.height());
    painter.fillRect(text.adjusted(-kCaptionGap, 0, kCaptionGap, 0), palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, caption);
}

}  // namespace qhn::ui::qt
