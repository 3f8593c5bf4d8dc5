#include "qt/dialog_window.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>

#include "dialog_core.h"
#include "qt/images.h"
#include "qt/narrow_text.h"

namespace qhn::ui::qt {

namespace {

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

// The client area: the dialog's OnPaint paints on it.
class ClientArea : public QWidget {
  public:
    ClientArea(detail::DialogCore& core, QWidget* parent) : QWidget(parent), core_(core) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        QtPaintContext context(*this, painter);
        core_.paint(context);
    }

  private:
    detail::DialogCore& core_;
};

// Fills menu with the system menu's entries as they are now; choosing one is the system command
// of its id.
void fillWithEntries(QMenu& menu, detail::DialogCore& core) {
    menu.clear();
    for (const SystemMenu::Entry& entry : core.systemMenu().Entries()) {
        if (entry.separator) {
            menu.addSeparator();
        } else {
            const unsigned command = entry.command;
            menu.addAction(toQString(entry.text),
                           [&core, command] { core.userSystemCommand(command); });
        }
    }
}

}  // namespace

DialogWindow::DialogWindow(detail::DialogCore& core, QWidget* owner)
    : QDialog(owner), core_(core), client_(new ClientArea(core, this)) {
    // Alt+Space drops the system menu down at the window's top left corner, as on Windows (where
    // the desktop leaves the key to the window). A shortcut, so that no focused control takes
    // the key first: a push button would be pressed by its space.
    auto* altSpace = new QShortcut(QKeySequence(Qt::AltModifier | Qt::Key_Space), this);
    QObject::connect(altSpace, &QShortcut::activated, this, [this] {
        if (menuBar_ != nullptr) {
            menuBar_->setActiveAction(windowMenu_->menuAction());
        } else {
            showSystemMenu(QPoint(0, 0));
        }
    });
}

void DialogWindow::setClientSize(const QSize& size) {
    const int bar = menuBarHeight();
    if (menuBar_ != nullptr) menuBar_->setGeometry(0, 0, size.width(), bar);
    client_->setGeometry(0, bar, size.width(), size.height());
    setFixedSize(size.width(), size.height() + bar);
}

void DialogWindow::addMenuBarForEntries() {
    if (menuBar_ != nullptr || core_.systemMenu().Entries().empty()) return;
    menuBar_ = new QMenuBar(this);
    menuBar_->setNativeMenuBar(false);  // in the window on every desktop, so its size is known
    windowMenu_ = menuBar_->addMenu(QStringLiteral("&Window"));
    fillWithEntries(*windowMenu_, core_);
    // Entries appended later show the next time the menu opens, as with the context menu.
    QObject::connect(windowMenu_, &QMenu::aboutToShow, this,
                     [this] { fillWithEntries(*windowMenu_, core_); });
    const int bar = menuBarHeight();
    setClientSize(client_->size());
    move(pos() - QPoint(0, bar / 2));  // placed centred: it stays so
}

int DialogWindow::menuBarHeight() const {
    return menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
}

void DialogWindow::showSystemMenu(const QPoint& at) {
    if (core_.systemMenu().Entries().empty()) return;
    QMenu menu(this);
    fillWithEntries(menu, core_);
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
        default:
            break;
    }
    QDialog::keyPressEvent(event);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) { showSystemMenu(event->pos()); }

void DialogWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && core_.exists() &&
        core_.iconic() != isMinimized()) {
        core_.setIconic(isMinimized());
    }
    QDialog::changeEvent(event);
}

}  // namespace qhn::ui::qt
