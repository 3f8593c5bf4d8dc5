// What a person sees and does in the Qt windows: focus, frames, busy cursor, message box
// placement, texts that are not UTF-8 and lists that keep their place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "dialog_core.h"
#include "qt/widgets_backend.h"
#include "test_dialog.h"
#include "text/utf_conversion.h"
#include "ui/wait_cursor.h"
#include "ui_testing/layout_check.h"
#include "ui_testing/when_shown.h"

namespace qhn::ui {
namespace {

using qt::whenShown;

using testing::TestDialog;

// The group box spans x 7 to 253 and y 7 to 47 in dialog units and so encloses the button and both
// edits. The combo box's 100 units reach down to y 155, across the list view that begins at 75,
// because a drop-down's template height counts the opened list too.
const DialogTemplate kForm{
    102,
    "Form",
    260,
    190,
    "MS Shell Dlg",
    8,
    DialogStyle::Caption | DialogStyle::SystemMenu | DialogStyle::ModalFrame,
    {
        {-1, ControlKind::GroupBox, "Device", 7, 7, 246, 40},
        {1001, ControlKind::PushButton, "Read", 15, 20, 50, 14},
        {1002, ControlKind::Edit, "QH695_1.0.2", 70, 20, 100, 14, Style::ReadOnly},
        {1003, ControlKind::Edit, "", 175, 20, 70, 14},
        {1004, ControlKind::ComboBox, "", 7, 55, 100, 100, Style::DropDown | Style::VScroll},
        {1005, ControlKind::ListView, "", 7, 75, 120, 100, Style::Report},
        {1006, ControlKind::ListBox, "", 133, 75, 120, 100, Style::VScroll},
    }};

// W must be the Qt class, or a base of it, that really stands behind the id: static_cast checks
// nothing, so a wrong W is undefined behaviour and not a null pointer.
template <typename W>
W* widget(const CDialog& dialog, int id) {
    return static_cast<W*>(qt::WidgetsBackend::controlWidgetOf(*dialog.core(), id));
}

QWidget* windowOf(const CDialog& dialog) { return qt::WidgetsBackend::windowOf(*dialog.core()); }

// Calls answer with the next message box once it is shown.
void whenMessageBoxShown(std::function<void(QMessageBox&)> answer) {
    // Call this before the message box is opened: MessageBox returns only once the box is
    // answered, so the answer has to come from a timer that the box's own event loop keeps
    // running.
    auto* poll = new QTimer(qApp);
    // Both captures are copies, since this function has returned long before the first tick.
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the box is up, the active modal widget is another window or none and the cast
        // gives null; the next tick, 5 ms later, looks again.
        if (box == nullptr || !box->isVisible()) return;
        // Stopped before the answer runs, as the answer may process events and a further tick
        // would answer twice. The timer is still emitting its signal here, hence deleteLater and
        // not delete.
        poll->stop();
        poll->deleteLater();
        answer(*box);
    });
    poll->start(5);
}

class QtUserView : public ::testing::Test {
  protected:
    // Declared before the dialog, so it is built first and destroyed last; the dialog's destructor
    // still takes its window down with the backend in place.
    qt::WidgetsBackend backend;
    TestDialog dialog{kForm};
};

// The selected tab can be told apart, as on Windows: raised, in the pane's colour and joined to
// the pane, where the others are darker and sit on the pane's edge.
TEST(QtTabs, TheSelectedTabIsRaisedAndJoinedToItsPane) {
    qt::WidgetsBackend backend;
    const DialogTemplate withTabs{103,
                                  "Tabs",
                                  200,
                                  120,
                                  "MS Shell Dlg",
                                  8,
                                  DialogStyle::Caption,
                                  {{1010, ControlKind::TabControl, "", 7, 7, 186, 106}}};
    TestDialog dialog(withTabs);
    // Filled in while the window is shown and judged after DoModal has returned. A null image
    // there means that the callback never ran.
    QImage shown;
    QRect selectedTab;
    QRect otherTab;
    int paneTop = 0;
    QColor window;
    // The second tab is selected, so index 1 is the raised tab in the checks below and index 0 the
    // one to compare it with.
    dialog.onInit = [&] {
        auto tabs = dialog.Item<TabControl>(1010);
        tabs.InsertItem(0, "Config 1");
        tabs.InsertItem(1, "Battery");
        tabs.SetCurSel(1);
    };
    whenShown(dialog, [&] {
        auto* host = widget<QWidget>(dialog, 1010);
        auto* bar = host->findChild<QTabBar*>();
        // tabRect counts from the bar's corner and the picture from the host's, so the bar's
        // position is added to bring both to the same origin.
        selectedTab = bar->tabRect(1).translated(bar->pos());
        otherTab = bar->tabRect(0).translated(bar->pos());
        // QRect::bottom() is the last row inside the rectangle, so one more is the first row of
        // the pane. With a bar at 0 that is 20 high, bottom() is 19, paneTop 20, and the tabs are
        // sampled at row 18.
        paneTop = bar->geometry().bottom() + 1;
        window = host->palette().color(QPalette::Window);
        // The checks use widget coordinates as pixel positions, which agree at a device pixel
        // ratio of 1.
        shown = host->grab().toImage();
    });
    dialog.DoModal();
    ASSERT_FALSE(shown.isNull());
    // Beside the captions, low in the tabs; the pages on the pane have the window's colour.
    const int y = paneTop - 2;
    const QColor selected = shown.pixelColor(selectedTab.left() + 3, y);
    const QColor other = shown.pixelColor(otherTab.left() + 3, y);
    EXPECT_NE(selected, other) << "selected and other tabs differ";
    EXPECT_EQ(selected, window) << "the selected tab has the pages' colour";
    EXPECT_EQ(shown.pixelColor(selectedTab.left() + 3, paneTop), window)
        << "no pane edge under the selected tab";
    EXPECT_NE(shown.pixelColor(otherTab.left() + 3, paneTop), window)
        << "the pane's edge runs under the others";
    // The selected tab's top edge is drawn where the others show the window above theirs.
    EXPECT_NE(shown.pixelColor(selectedTab.left() + 3, selectedTab.top()), window);
    EXPECT_EQ(shown.pixelColor(otherTab.left() + 3, otherTab.top()), window)
        << "the selected tab stands higher";
}

TEST_F(QtUserView, ControlsGroupFramesAndTextsStandWhereTheTemplatePutsThem) {
    // Begins with an entry, so the test fails if the callback never runs and leaves the list
    // untouched.
    std::vector<std::string> faults{"not shown"};
    whenShown(dialog, [&] { faults = qt::layoutFaults(dialog); });
    dialog.DoModal();
    EXPECT_EQ(faults, std::vector<std::string>{});

    // The check itself finds a label too narrow for its text and an icon with no picture.
    TestDialog cramped(
        {103,
         "Cramped",
         200,
         60,
         "MS Shell Dlg",
         8,
         DialogStyle::Caption,
         {{-1, ControlKind::Static, "QHN6958 CAN Update Utility, Version 1.0 x64", 42, 14, 124, 8},
          {1100, ControlKind::Icon, "", 14, 14, 21, 20}}});
    whenShown(cramped, [&] { faults = qt::layoutFaults(cramped); });
    cramped.DoModal();
    // An ASSERT, because the next lines index both entries. The faults come in the template's
    // order, the label before the icon.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("text needs"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("no picture"), std::string::npos) << faults[1];
}

TEST_F(QtUserView, DisablingTheFocusedButtonLeavesNoFieldSelected) {
    // Both flags start at the failing value, so a callback that never runs cannot pass for
    // success.
    bool focusOnAField = true;
    bool selected = true;
    // Qt hands the focus of a widget that gets disabled to the next one in the tab order, and a
    // line edit reached that way selects its whole text. After button 1001 the template lists the
    // edit 1002, which is why that field is examined.
    dialog.MapClick(1001, [&] { dialog.GetDlgItem(1001).EnableWindow(false); });
    whenShown(dialog, [&] {
        QWidget* window = windowOf(dialog);
        window->activateWindow();
        auto* read = widget<QPushButton>(dialog, 1001);
        read->setFocus(Qt::TabFocusReason);
        read->click();
        // Lets events posted by the click and the disabling take effect before focus and selection
        // are read.
        QApplication::processEvents();
        focusOnAField = qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr;
        selected = widget<QLineEdit>(dialog, 1002)->hasSelectedText();
    });
    dialog.DoModal();
    EXPECT_FALSE(selected);
    EXPECT_FALSE(focusOnAField);
}

// F1 in a field of the window, which the field does not take, is the dialog's Help command.
TEST_F(QtUserView, F1InAFieldSendsTheHelpCommand) {
    int helps = 0;
    dialog.MapClick(kIdHelp, [&] { ++helps; });
    whenShown(dialog, [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        // Delivered at once, without the event queue. A key press that a widget ignores is offered
        // to its parent, and so on upwards; the count of exactly 1 also rules out that two of them
        // send the command.
        QApplication::sendEvent(widget<QLineEdit>(dialog, 1003), &press);
    });
    dialog.DoModal();
    EXPECT_EQ(helps, 1);
}

TEST_F(QtUserView, AMessageBoxFromInitAppearsCentredWhereTheDialogThenStands) {
    QPoint ownerCentre;
    QPoint boxCentre;
    QPoint windowCentre;
    TestDialog nested(kForm, &dialog);
    nested.onInit = [&] {
        // Set up ahead of MessageBox, which blocks inside OnInitDialog. The box is therefore
        // measured before the nested window is shown, and windowCentre is filled in later.
        whenMessageBoxShown([&](QMessageBox& box) {
            boxCentre = box.frameGeometry().center();
            box.button(QMessageBox::Ok)->click();
        });
        nested.MessageBox("Connect to device failed!!!");  // before the window is shown
    };
    whenShown(dialog, [&] {
        windowOf(dialog)->move(20, 20);  // away from the screen's centre
        ownerCentre = windowOf(dialog)->frameGeometry().center();
        // Registered before DoModal, which does not return until the nested dialog has ended.
        whenShown(nested, [&] { windowCentre = windowOf(nested)->frameGeometry().center(); });
        nested.DoModal();
    });
    dialog.DoModal();
    // manhattanLength adds the distances across and down, so 2 and 4 pixels off just pass, while 4
    // and 4 do not.
    EXPECT_LE((windowCentre - ownerCentre).manhattanLength(), 6);
    EXPECT_LE((boxCentre - windowCentre).manhattanLength(), 6);
}

TEST_F(QtUserView, TheWaitCursorShowsWhileAHandlerBlocksButNotOverAMessageBox) {
    // Qt keeps override cursors on a stack and returns null when it is empty; that case counts as
    // the arrow here.
    auto cursorNow = [] {
        const QCursor* cursor = QApplication::overrideCursor();
        return cursor != nullptr ? cursor->shape() : Qt::ArrowCursor;
    };
    // Each starts at the opposite of what is expected, so a handler that never ran shows up as a
    // failure.
    Qt::CursorShape inHandler = Qt::ArrowCursor;
    Qt::CursorShape overBox = Qt::WaitCursor;
    Qt::CursorShape inTimer = Qt::ArrowCursor;
    dialog.MapClick(1001, [&] {
        inHandler = cursorNow();
        whenMessageBoxShown([&](QMessageBox& box) {
            overBox = cursorNow();
            box.button(QMessageBox::Ok)->click();
        });
        dialog.MessageBox("Read failed");
    });
    dialog.onTimer = [&](int) {
        // Killed first, so that the handler runs once. The cursor is read while busy is still in
        // scope, as its destructor takes the wait cursor back.
        dialog.KillTimer(1);
        const CWaitCursor busy;  // a timer handler about to block in a library call
        inTimer = cursorNow();
    };
    whenShown(dialog, [&] {
        widget<QPushButton>(dialog, 1001)->click();
        // The timer is set after the button's click, and the loop then turns events until its
        // handler has stored the wait cursor in inTimer.
        dialog.SetTimer(1, 0);
        while (inTimer == Qt::ArrowCursor) QApplication::processEvents();
    });
    dialog.DoModal();
    EXPECT_EQ(inHandler, Qt::WaitCursor);
    EXPECT_EQ(overBox, Qt::ArrowCursor);
    EXPECT_EQ(inTimer, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "every wait cursor was taken back";
}

TEST_F(QtUserView, ANarrowTextThatIsNotUtf8ShowsAsInHeadlessAndComesBackByteForByte) {
    // Not valid UTF-8: E4 opens a three-byte sequence but a plain t follows, FF occurs nowhere in
    // UTF-8, and 80 is a continuation byte with no lead.
    const std::string deviceText = "Ger\xE4t \xFF\x80 QH695";  // Latin-1 bytes from a device
    // Split in two because a hex escape takes in every hex digit that follows: written in one
    // piece, the f would become part of the escape.
    const std::string picked =
        "Pr\xFC"
        "fung";
    std::string readBack;
    std::string comboAfterPick;
    QString shown;
    whenShown(dialog, [&] {
        Edit(dialog, 1003).SetWindowText(deviceText);
        shown = widget<QLineEdit>(dialog, 1003)->text();
        readBack = Edit(dialog, 1003).GetWindowText();
        ComboBox(dialog, 1004).AddString("plain");
        ComboBox(dialog, 1004).AddString(picked);
        // Emitting the signal does not move Qt's own current index, so the window text has to
        // follow the index it carries: 1, the second string added.
        emit widget<QComboBox>(dialog, 1004)->activated(1);  // the user picks the item
        comboAfterPick = ComboBox(dialog, 1004).GetWindowText();
    });
    dialog.DoModal();
    EXPECT_EQ(readBack, deviceText);
    EXPECT_EQ(shown.toStdU16String(), text::utf16Keeping(deviceText));
    // fromLatin1 turns each byte into the code point of the same value, E4 into U+00E4 and 80 into
    // U+0080, which spells out what utf16Keeping has to give.
    EXPECT_EQ(shown, QString::fromLatin1("Ger\xE4t \xFF\x80 QH695"));
    EXPECT_EQ(comboAfterPick, picked);
}

TEST_F(QtUserView, ListsChangeRowByRowAndKeepSelectionAndScrollPosition) {
    // Two untouched records are equal, so comparing them proves nothing if the callback never ran;
    // comboIndex, changedText and topRowAfterSetTopIndex catch that. The item pointers are
    // compared after the dialog has ended but not followed.
    struct Seen {
        int scroll = -1;
        QTreeWidgetItem* current = nullptr;
        QTreeWidgetItem* firstRow = nullptr;
        int listScroll = -1;
        int listRow = -1;
        int comboIndex = -1;
    };
    Seen before;
    Seen after;
    QString changedText;
    int topRowAfterSetTopIndex = -1;
    whenShown(dialog, [&] {
        ListView view(dialog, 1005);
        ListBox lines(dialog, 1006);
        ComboBox combo(dialog, 1004);
        view.InsertColumn(0, "Event", 100);
        for (int i = 0; i < 200; ++i) {
            view.InsertItem(i, "row " + std::to_string(i));
            lines.AddString("line " + std::to_string(i));
            combo.AddString("item " + std::to_string(i));
        }
        combo.SetCurSel(7);
        auto* tree = widget<QTreeWidget>(dialog, 1005);
        auto* list = widget<QListWidget>(dialog, 1006);
        // The current row is set before the scroll value, since making a row current may scroll it
        // into view.
        tree->setCurrentItem(tree->topLevelItem(120));  // the user picks and scrolls
        tree->verticalScrollBar()->setValue(100);
        list->setCurrentRow(150);
        list->verticalScrollBar()->setValue(90);
        auto seen = [&] {
            return Seen{tree->verticalScrollBar()->value(),
                        tree->currentItem(),
                        tree->topLevelItem(0),
                        list->verticalScrollBar()->value(),
                        list->currentRow(),
                        widget<QComboBox>(dialog, 1004)->currentIndex()};
        };
        before = seen();
        // Rows 0 to 199 exist, so index 200 appends. A list rebuilt from scratch would have new
        // item objects, and firstRow and current would differ.
        view.InsertItem(200, "row 200");
        view.SetItemText(130, 0, "changed");
        lines.AddString("line 200");
        combo.AddString("item 200");
        after = seen();
        changedText = tree->topLevelItem(130)->text(0);
        // Comes after the second record, so this wanted scrolling does not disturb the comparison.
        // The row is read from the viewport's top left corner.
        lines.SetTopIndex(5);  // the program scrolls
        topRowAfterSetTopIndex = list->indexAt(QPoint(1, 1)).row();
    });
    dialog.DoModal();
    EXPECT_EQ(after.firstRow, before.firstRow) << "rows were kept, not rebuilt";
    EXPECT_EQ(after.current, before.current);
    EXPECT_EQ(after.scroll, before.scroll);
    EXPECT_EQ(after.listScroll, before.listScroll);
    EXPECT_EQ(after.listRow, before.listRow);
    EXPECT_EQ(after.comboIndex, 7);
    EXPECT_EQ(changedText, "changed");
    EXPECT_EQ(topRowAfterSetTopIndex, 5);
}

}  // namespace
}  // namespace qhn::ui
