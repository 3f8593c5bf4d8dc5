#include "qt/widgets.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionTabWidgetFrame>

#include "dialog_core.h"
#include "qt/images.h"
#include "qt/mnemonic.h"
#include "qt/narrow_text.h"

namespace qhn::ui::qt {

namespace {

// How much lower than the selected tab the others start, and how thick the pane's edge is.
constexpr int kUnselectedTabDrop = 2;
constexpr int kPaneEdgeWidth = 2;

// Lives for one paint event only, as it holds references to the widget and to a painter on the
// stack.
class QtPaintContext : public PaintContext {
  public:
    QtPaintContext(QWidget& widget, QPainter& painter) : widget_(widget), painter_(painter) {}
    void EraseIconBackground() override {
        painter_.fillRect(widget_.rect(), widget_.palette().window());
    }
    void DrawIcon(int x, int y, const Icon& icon) override {
        painter_.drawImage(QPoint(x, y), toImage(icon));
    }

  private:
    QWidget& widget_;
    QPainter& painter_;
};

}  // namespace

DialogWindow::DialogWindow(detail::DialogCore& core, QWidget* owner)
    : QDialog(owner), core_(core) {}

void DialogWindow::showSystemMenu(const QPoint& at) {
    SystemMenu& systemMenu = core_.systemMenu();
    if (systemMenu.Entries().empty()) return;
    QMenu menu(this);
    for (const SystemMenu::Entry& entry : systemMenu.Entries()) {
        if (entry.separator) {
            menu.addSeparator();
        } else {
            // Copied so that the action does not depend on the entry staying in place while the
            // menu is open.
            const unsigned command = entry.command;
            menu.addAction(toQString(entry.text),
                           [this, command] { core_.userSystemCommand(command); });
        }
    }
    menu.exec(mapToGlobal(at));
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    event->ignore();  // the dialog decides: the close box is the system command kScClose
    core_.userSystemCommand(kScClose);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            core_.command(kIdCancel);
            return;
        case Qt::Key_F1:
            core_.command(kIdHelp);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // A focused push button takes Enter, as it becomes the default button.
            if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
                button->click();
            } else {
                core_.userEnter();
            }
            return;
        case Qt::Key_Space:
            if (event->modifiers() == Qt::AltModifier) {
                showSystemMenu(QPoint(0, 0));
                return;
            }
            break;
        default:
            break;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) { showSystemMenu(event->pos()); }

void DialogWindow::changeEvent(QEvent* event) {
    // The comparison stops a state the core already has from being sent back to it.
    if (event->type() == QEvent::WindowStateChange && core_.exists() &&
        core_.iconic() != isMinimized()) {
        core_.setIconic(isMinimized());
    }
    QDialog::changeEvent(event);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
    // The base class paints first, so that the core's drawing ends up on top.
    QDialog::paintEvent(event);
    QPainter painter(this);
    QtPaintContext context(*this, painter);
    core_.paint(context);
}

TabBar::TabBar(detail::DialogCore& core, int id, QWidget* parent)
    : QTabBar(parent), core_(core), id_(id) {
    // Stretching, scroll buttons or shortened captions would each make the tabs differ from the
    // core's rectangles.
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
    // With no such control in the core, Qt's own size is used.
    if (tab == nullptr) return QTabBar::tabSizeHint(index);
    const Rect rect = core_.tabItemRect(*tab, index);
    return {rect.width(), rect.height()};
}

TabHost::TabHost(detail::DialogCore& core, int id, QWidget* parent)
    : QWidget(parent), bar_(new TabBar(core, id, this)) {}

void TabHost::layoutTabs(const Rect& firstTab) {
    // The first tab's left offset is kept free on both sides: width 300 and left 2 give a bar 296
    // wide.
    bar_->setGeometry(firstTab.left, firstTab.top, width() - 2 * firstTab.left, firstTab.height());
}

void TabHost::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionTabWidgetFrame frame;
    frame.initFrom(this);
    // QRect::bottom() is the last row inside the rectangle, so a bar at 2 with height 20 ends at
    // 21 and the pane starts at 22.
    const int top = bar_->geometry().bottom() + 1;
    frame.rect = QRect(0, top, width(), height() - top);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &frame, &painter, this);
    // The selected tab joins its pane: the pane's top edge does not run under it.
    const int selected = bar_->currentIndex();
    // The index is -1 when no tab is selected.
    if (selected < 0) return;
    // tabRect is in the bar's coordinates and is shifted into those of the host, where the painter
    // works.
    const QRect tab = bar_->tabRect(selected).translated(bar_->pos());
    // One pixel is left at each side for the tab's borders: a tab at 10 with width 60 clears 11 to
    // 68.
    painter.fillRect(QRect(tab.left() + 1, top, tab.width() - 2, kPaneEdgeWidth),
                     palette().color(QPalette::Window));
}

void GroupFrame::paintEvent(QPaintEvent*) {
    constexpr int kCaptionIndent = 6;  // pixels from the frame's left edge to the caption
    constexpr int kCaptionGap = 2;     // pixels the frame line stops short of the caption
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    // drawRect covers one pixel more than the width, and the light copy is shifted by one more. At
    // width 100 the dark frame spans 0 to 98 and the light one 1 to 99, just inside the widget.
    const QRect frame(0, top, width() - 2, height() - top - 2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    const QString caption = withoutMnemonic(title());
    if (caption.isEmpty()) return;
    const QRect text(kCaptionIndent, 0, metrics.horizontalAdvance(caption), metrics.height());
    // Clears the frame line behind the caption, so it must come after both frames and before the
    // text.
    painter.fillRect(text.adjusted(-kCaptionGap, 0, kCaptionGap, 0), palette().window());
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop, caption);
}

IpAddressWidget::IpAddressWidget(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 2, 0);
    layout->setSpacing(0);
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        if (i > 0) layout->addWidget(new QLabel(".", this));
        auto* edit = new QLineEdit(this);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        edit->setValidator(new QIntValidator(0, 255, edit));
        edit->setMaxLength(3);
        // textEdited fires for typing but not for setText, so setFields does not call onEdited.
        // The callback is looked up at each edit and may be set later or left empty.
        QObject::connect(edit, &QLineEdit::textEdited, this, [this] {
            if (onEdited) onEdited();
        });
        layout->addWidget(edit, 1);
        edits_[i] = edit;
    }
}

void IpAddressWidget::setFields(const IpAddressControl::Fields& fields) {
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        edits_[i]->setText(fields[i] ? QString::number(*fields[i]) : QString());
    }
}

IpAddressControl::Fields IpAddressWidget::fields() const {
    IpAddressControl::Fields result;
    for (std::size_t i = 0; i < edits_.size(); ++i) {
        bool ok = false;
        const int value = edits_[i]->text().toInt(&ok);
        // The validator lets a three-digit number such as 300 stand as unfinished input, so it is
        // capped to 255 before the narrowing cast. A blank edit fails toInt and leaves its field
        // unset.
        if (ok) result[i] = static_cast<std::uint8_t>(std::min(value, 255));
    }
    return result;
}

}  // namespace qhn::ui::qt
