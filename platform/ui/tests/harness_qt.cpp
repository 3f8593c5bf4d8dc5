/*
 * Works the Qt widgets of a dialog and reads back what they show. A call finds its widget by
 * dialog and id, and the actions check that the user could reach it before they use key events or
 * the widget's own methods, so that its signals reach the dialog. A message box blocks its caller
 * in a loop of its own, so it is answered from a timer: answerMessageBox queues an answer, and the
 * timer's handler spends the first one waiting when a new box is active.
 */
#include "harness_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QSlider>
#include <QTreeWidget>
#include <algorithm>

#include "dialog_core.h"
#include "qt/ip_address_widget.h"
#include "qt/widgets.h"
#include "ui_testing/qt_backend.h"

namespace qhn::ui::testing {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

QWidget* widgetOf(CDialog& dialog, int id) {
    return qt::QtBackend::controlWidgetOf(*dialog.core(), id);
}

// The dialog must hold a control with this id, because the result of find is used unchecked.
ControlKind kindOf(CDialog& dialog, int id) { return dialog.core()->find(id)->kind(); }

// Whether the user reaches the widget: shown, enabled, and no box or dialog open above it.
bool reachable(const QWidget* widget) {
    // The active modal widget is the topmost one. Controls of a modal dialog stay reachable while
    // that dialog is itself on top, since it is then their own window.
    const QWidget* modal = QApplication::activeModalWidget();
    return widget != nullptr && widget->isVisible() && widget->isEnabled() &&
           (modal == nullptr || modal == widget->window());
}

// Selects the field's text and presses one key per character, as typing over it does.
void typeInto(QLineEdit& edit, const std::string& text) {
    // With everything selected, the first key replaces the old text instead of adding to it.
    edit.selectAll();
    const QString characters = QString::fromStdString(text);
    for (QChar character : characters) {
        // The line edit inserts the event's text, so no key code has to be found for the
        // character. Input taken this way still passes the edit's validator and counts as the
        // user's edit. sendEvent returns after the event is handled, so the dialog has reacted
        // before the next key.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(&edit, &release);
    }
}

// A result other than Cancel, Yes or No presses OK. The box must have the button chosen here.
QMessageBox::StandardButton buttonFor(int result) {
    switch (result) {
        case kIdCancel:
            return QMessageBox::Cancel;
        case kIdYes:
            return QMessageBox::Yes;
        case kIdNo:
            return QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

}  // namespace

QtHarness::QtHarness() {
    // Timers keep firing inside the nested loop of a modal box, which is how the box is reached
    // while the code that opened it waits. The timer is a member, so the connection ends with the
    // harness that the lambda points to.
    QObject::connect(&poll_, &QTimer::timeout, [this] { answerShownBox(); });
    poll_.start(5);
}

OnScreen QtHarness::read(CDialog& dialog, int id) {
    QWidget* widget = widgetOf(dialog, id);
    OnScreen shown;
    shown.enabled = widget->isEnabled();
    shown.visible = widget->isVisible();
    // The kind chooses an unchecked cast, so these cases must agree with the widget class the
    // backend creates for each kind.
    switch (kindOf(dialog, id)) {
        case ControlKind::Static:
            shown.text = utf8(static_cast<QLabel*>(widget)->text());
            break;
        case ControlKind::GroupBox:
            shown.text = utf8(static_cast<QGroupBox*>(widget)->title());
            break;
        case ControlKind::PushButton:
        case ControlKind::CheckBox: {
            auto* button = static_cast<QAbstractButton*>(widget);
            shown.text = utf8(button->text());
            // A button that is not checkable reads as 0.
            shown.checked = button->isChecked() ? 1 : 0;
            break;
        }
        case ControlKind::Edit:
            shown.text = utf8(static_cast<QLineEdit*>(widget)->text());
            break;
        case ControlKind::ComboBox: {
            auto* combo = static_cast<QComboBox*>(widget);
            shown.text = utf8(combo->currentText());
            for (int i = 0; i < combo->count(); ++i)
                shown.items.push_back(utf8(combo->itemText(i)));
            // Qt gives -1 when no item is current.
            shown.selection = combo->currentIndex();
            break;
        }
        case ControlKind::ProgressBar: {
            auto* bar = static_cast<QProgressBar*>(widget);
            shown.lower = bar->minimum();
            shown.upper = bar->maximum();
            shown.pos = bar->value();
            break;
        }
        case ControlKind::TrackBar: {
            auto* slider = static_cast<QSlider*>(widget);
            shown.lower = slider->minimum();
            shown.upper = slider->maximum();
            shown.pos = slider->value();
            break;
        }
        case ControlKind::ListView: {
            auto* list = static_cast<QTreeWidget*>(widget);
            for (int column = 0; column < list->columnCount(); ++column) {
                shown.headings.push_back(utf8(list->headerItem()->text(column)));
            }
            for (int row = 0; row < list->topLevelItemCount(); ++row) {
                std::vector<std::string> cells;
                for (int column = 0; column < list->columnCount(); ++column) {
                    cells.push_back(utf8(list->topLevelItem(row)->text(column)));
                }
                shown.rows.push_back(cells);
            }
            break;
        }
        case ControlKind::ListBox: {
            auto* list = static_cast<QListWidget*>(widget);
            for (int i = 0; i < list->count(); ++i)
                shown.items.push_back(utf8(list->item(i)->text()));
            shown.selection = list->currentRow();
            break;
        }
        case ControlKind::IpAddress:
            shown.address = static_cast<qt::IpAddressWidget*>(widget)->fields();
            break;
        case ControlKind::TabControl: {
            QTabBar* bar = static_cast<qt::TabHost*>(widget)->bar();
            for (int i = 0; i < bar->count(); ++i) shown.items.push_back(utf8(bar->tabText(i)));
            shown.selection = bar->currentIndex();
            break;
        }
        case ControlKind::Icon:
            break;
    }
    return shown;
}

bool QtHarness::click(CDialog& dialog, int id) {
    // The cast gives null for a missing widget as well as for one of another kind, and reachable
    // refuses null.
    auto* button = qobject_cast<QAbstractButton*>(widgetOf(dialog, id));
    if (!reachable(button)) return false;
    // This runs the connected handlers before it returns. If one opens a modal box, the call ends
    // only after that box is closed.
    button->click();
    return true;
}

bool QtHarness::type(CDialog& dialog, int id, const std::string& text) {
    QWidget* widget = widgetOf(dialog, id);
    QLineEdit* edit = qobject_cast<QLineEdit*>(widget);
    // A combo box that is not editable has no line edit, so it is refused below.
    if (auto* combo = qobject_cast<QComboBox*>(widget)) edit = combo->lineEdit();
    if (!reachable(widget) || edit == nullptr || edit->isReadOnly()) return false;
    typeInto(*edit, text);
    return true;
}

bool QtHarness::select(CDialog& dialog, int id, int index) {
    QWidget* widget = widgetOf(dialog, id);
    // A negative index is refused here because Qt would take -1 as a request to clear the
    // selection.
    if (!reachable(widget) || index < 0) return false;
    if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        if (index >= combo->count()) return false;
        combo->setCurrentIndex(index);  // the user's pick from the open list
        // Setting the index in code does not raise activated, which Qt keeps for picks by the
        // user, so it is raised by hand.
        emit combo->activated(index);
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        if (index >= list->count()) return false;
        list->setCurrentRow(index);
    } else if (auto* tabs = dynamic_cast<qt::TabHost*>(widget)) {
        if (index >= tabs->bar()->count()) return false;
        tabs->bar()->setCurrentIndex(index);
    } else {
        return false;
    }
    return true;
}

bool QtHarness::slide(CDialog& dialog, int id, int pos) {
    auto* slider = qobject_cast<QSlider*>(widgetOf(dialog, id));
    if (!reachable(slider)) return false;
    // The slider limits pos to its range, and signals only when its value changes.
    slider->setValue(pos);
    return true;
}

bool QtHarness::typeField(CDialog& dialog, int id, int field, const std::string& digits) {
    QWidget* widget = widgetOf(dialog, id);
    if (!reachable(widget) || dynamic_cast<qt::IpAddressWidget*>(widget) == nullptr) return false;
    QList<QLineEdit*> fields = widget->findChildren<QLineEdit*>();
    // findChildren follows the object tree and not the screen, so sorting by x makes field 0 the
    // leftmost. The positions are relative to the parent, so the edits must share one.
    std::sort(fields.begin(), fields.end(),
              [](QLineEdit* a, QLineEdit* b) { return a->x() < b->x(); });
    typeInto(*fields.at(field), digits);
    return true;
}

void QtHarness::answerMessageBox(int result, std::function<void()> whileOpen) {
    answers_.push_back({result, std::move(whileOpen)});
}

void QtHarness::answerShownBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The click is queued, so an answered box can still be active at the next tick; comparing with
    // answered_ keeps it from using up a second answer. The QPointer becomes null when its box is
    // destroyed, so a later box at the same address still counts as new.
    if (answers_.empty() || box == nullptr || !box->isVisible() || box == answered_) return;
    answered_ = box;
    // Copied because pop_front destroys the element. It leaves the queue before whileOpen runs, so
    // answers queued there line up for later boxes.
    const Answer answer = answers_.front();
    answers_.pop_front();
    seen_.push_back({utf8(box->windowTitle()), utf8(box->text()), box->thread() == qApp->thread()});
    if (answer.whileOpen) answer.whileOpen();
    // Queued behind what whileOpen posted, so the box's loop runs that first.
    QMetaObject::invokeMethod(
        box, [box, button = buttonFor(answer.result)] { box->button(button)->click(); },
        Qt::QueuedConnection);
}

}  // namespace qhn::ui::testing
