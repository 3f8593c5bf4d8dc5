// The system menu's entries in a Qt window: a menu bar above the client area holds them, and the
// right button, Alt+Space and the menu's mnemonic reach them; each calls OnSysCommand with its id.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "dialog_core.h"
#include "qt/widgets_backend.h"
#include "test_dialog.h"
#include "ui_testing/layout_check.h"
#include "ui_testing/when_shown.h"

namespace qhn::ui {
namespace {

using testing::TestDialog;

constexpr unsigned kAbout = 0x0010;
constexpr unsigned kExport = 0x0020;
constexpr unsigned kApply = 0x0030;
constexpr int kGoButton = 1001;

const DialogTemplate kUtility{
    102,
    "QHN5876_Utility",
    200,
    80,
    "MS Shell Dlg",
    8,
    DialogStyle::Caption | DialogStyle::SystemMenu | DialogStyle::MinimizeBox,
    {
        {-1, ControlKind::Static, "Status :", 7, 9, 40, 8},
        {kGoButton, ControlKind::PushButton, "Go", 7, 59, 50, 14},
    }};

// The entries a program appends after a separator, as the device utility does.
const struct {
    unsigned command;
    const char* text;
} kEntries[] = {
    {kAbout, "&About ..."}, {kExport, "Export settings..."}, {kApply, "Apply settings..."}};

constexpr int kGenerousMs = 60000;

class QtSystemMenu : public ::testing::Test {
  protected:
    QtSystemMenu() {
        dialog.onInit = [this] {
            SystemMenu* menu = dialog.GetSystemMenu();
            menu->AppendSeparator();
            for (const auto& entry : kEntries) menu->AppendItem(entry.command, entry.text);
        };
        dialog.MapClick(kGoButton, [this] { dialog.calls.push_back("go"); });
    }

    QWidget* window() const { return qt::WidgetsBackend::windowOf(*dialog.core()); }
    QMenuBar* menuBar() const { return window()->findChild<QMenuBar*>(); }

    // Runs check in the shown, active window.
    void whileShown(const std::function<void()>& check) {
        qt::whenShown(dialog, [&] {
            window()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
            check();
        });
        dialog.DoModal();
    }

    bool called(const std::string& call) const {
        return std::find(dialog.calls.begin(), dialog.calls.end(), call) != dialog.calls.end();
    }

    // Waits until the system command has reached the dialog.
    bool commandArrives(unsigned command) const {
        return QTest::qWaitFor([&] { return called("syscommand " + std::to_string(command)); },
                               kGenerousMs);
    }

    qt::WidgetsBackend backend;
    TestDialog dialog{kUtility};
};

TEST_F(QtSystemMenu, AMenuBarAboveTheClientAreaHoldsTheEntries) {
    whileShown([&] {
        QMenuBar* bar = menuBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->actions().size(), 1);
        EXPECT_EQ(bar->actions()[0]->text(), "&Window");
        std::vector<std::string> shown;
        for (QAction* action : bar->actions()[0]->menu()->actions()) {
            if (!action->isSeparator()) shown.push_back(action->text().toStdString());
        }
        std::vector<std::string> appended;
        for (const auto& entry : kEntries) appended.push_back(entry.text);
        EXPECT_EQ(shown, appended);

        // The client area keeps the template's size and layout; the window grew by the bar and
        // stays centred on the screen.
        QWidget* client = qt::WidgetsBackend::clientAreaOf(*dialog.core());
        const Rect size = dialog.MapDialogRect({0, 0, kUtility.width, kUtility.height});
        EXPECT_EQ(client->size(), QSize(size.width(), size.height()));
        EXPECT_EQ(client->y(), bar->height());
        EXPECT_EQ(window()->size(), QSize(size.width(), size.height() + bar->height()));
        EXPECT_EQ(qt::layoutFaults(dialog), std::vector<std::string>{});
        const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Within the few pixels of the window's frame; half the bar's height away if the bar
        // had grown it downwards.
        EXPECT_LE((window()->frameGeometry().center() - screenCentre).manhattanLength(), 6);
    });
}

TEST_F(QtSystemMenu, EachEntryOfTheMenuBarCallsOnSysCommandWithItsId) {
    whileShown([&] {
        for (const auto& entry : kEntries) {
            SCOPED_TRACE(entry.text);
            QMenuBar* bar = menuBar();
            ASSERT_NE(bar, nullptr);
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(bar->actions()[0]).center());
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> actions = menu->actions();
            const auto item = std::find_if(actions.begin(), actions.end(), [&](QAction* action) {
                return action->text() == QString::fromLatin1(entry.text);
            });
            ASSERT_NE(item, actions.end());
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*item).center());
            EXPECT_TRUE(commandArrives(entry.command));
        }
    });
}

// Every way a person opens the menu, then "a" for "&About ...".
TEST_F(QtSystemMenu, TheRightButtonAltSpaceAndTheMnemonicOpenTheEntries) {
    const struct {
        const char* route;
        std::function<void(QWidget& focused, QWidget& client)> open;
    } routes[] = {
        {"the menu's mnemonic Alt+W",
         [](QWidget& focused, QWidget&) { QTest::keyClick(&focused, Qt::Key_W, Qt::AltModifier); }},
        {"Alt+Space", [](QWidget& focused,
                         QWidget&) { QTest::keyClick(&focused, Qt::Key_Space, Qt::AltModifier); }},
        {"the right button on the client area",
         [](QWidget&, QWidget& client) {
             const QPoint spot(client.width() - 5, client.height() / 2);  // off any control
             QContextMenuEvent rightClick(QContextMenuEvent::Mouse, spot, client.mapToGlobal(spot));
             QApplication::sendEvent(&client, &rightClick);
         }},
    };
    whileShown([&] {
        // The focus on a push button, whose own space would press it.
        qt::WidgetsBackend::controlWidgetOf(*dialog.core(), kGoButton)->setFocus();
        for (const auto& route : routes) {
            SCOPED_TRACE(route.route);
            dialog.calls.clear();
            // The right button's menu waits in a loop of its own: "a" is pressed from a timer.
            QTimer pressAbout;
            QObject::connect(&pressAbout, &QTimer::timeout, [&pressAbout] {
                if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                    pressAbout.stop();
                    QTest::keyClick(menu, Qt::Key_A);
                }
            });
            pressAbout.start(5);
            route.open(*window()->focusWidget(), *qt::WidgetsBackend::clientAreaOf(*dialog.core()));
            EXPECT_TRUE(commandArrives(kAbout));
            EXPECT_FALSE(called("go")) << "the focused button was pressed";
        }
    });
}

TEST(QtSystemMenuWithoutEntries, AWindowWithoutEntriesHasNoMenuBar) {
    qt::WidgetsBackend backend;
    TestDialog dialog(kUtility);
    qt::whenShown(dialog, [&] {
        QWidget* window = qt::WidgetsBackend::windowOf(*dialog.core());
        EXPECT_EQ(window->findChild<QMenuBar*>(), nullptr);
        EXPECT_EQ(window->size(), qt::WidgetsBackend::clientAreaOf(*dialog.core())->size());
    });
    dialog.DoModal();
}

}  // namespace
}  // namespace qhn::ui
