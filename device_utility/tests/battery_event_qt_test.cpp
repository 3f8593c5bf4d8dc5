// The Battery page in alarm and the Event page with lines, in a real Qt window over the
// simulated device, the events fired from the library's own thread as the device would.

#include <gtest/gtest.h>

#include <QEvent>
#include <QListWidget>
#include <QTabBar>
#include <memory>
#include <string>

#include "battery/battery_template.h"
#include "device_control/qhn5876_sim_control.h"
#include "device_utility/pages/battery/battery_page.h"
#include "device_utility/pages/event/event_page.h"
#include "event/device_events.h"
#include "event/event_template.h"
#include "page_window_qt.h"
#include "ui/application.h"
#include "ui_testing/qt_backend.h"
#include "ui_testing/when_shown.h"

namespace qhn::device_utility::test {
namespace {

// Grants every suspend at once: the screenshot shows a whole sleep without one.
class GrantingSuspender : public power::Suspender {
  public:
    bool Suspend() override { return true; }
};

TEST(UtilityLayout, BatteryInAlarmFitsItsTemplate) {
    QHN5876Sim_Reset();
    QHN5876Sim_SetState("BackupBatteryStatus", 2);
    QHN5876Sim_SetState("SmartBatteryVoltage", 11240);
    QHN5876Sim_SetState("SmartBatteryTemperature", 58);
    QHN5876Sim_SetState("SmartBatteryCapacity", 12);
    bool fired = false;
    CheckPageInQtWindow(
        PageIndex::kBattery, "Battery",
        [&](CQHN5876_UtilityDlg& dialog) {
            auto& page = static_cast<CDialogConfigTab8&>(dialog.Page(PageIndex::kBattery));
            if (!fired && page.StageCounter() == 4) {
                QHN5876Sim_FireBattery(3);
                fired = true;
            }
            return page.AlarmFlag() == 1;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            const TabPage& page = dialog.Page(PageIndex::kBattery);
            EXPECT_EQ(page.GetDlgItem(kBatteryAlarmEdit).GetWindowText(),
                      "Low battery & Over Temperature");
            EXPECT_TRUE(page.GetDlgItem(kBatteryClearButton).IsWindowVisible());
            EXPECT_FALSE(page.GetDlgItem(kBackupBatteryEdit).IsWindowVisible());
            EXPECT_EQ(page.GetDlgItem(kSmartTemperatureEdit).GetWindowTextW(), u"58\u00B0C");
        });
}

TEST(UtilityLayout, EventWithLinesFitsItsTemplate) {
    QHN5876Sim_Reset();
    GrantingSuspender suspender;
    CDialogConfigTab9::UseSuspender(&suspender);
    bool fired = false;
    CheckPageInQtWindow(
        PageIndex::kEvent, "Event",
        [&](CQHN5876_UtilityDlg& dialog) {
            if (!fired) {
                QHN5876Sim_FireSystemAlarm(0x05);
                QHN5876Sim_FireSystemAlarm(0x02);
                QHN5876Sim_FireKey();
                QHN5876Sim_FireSystemAlarm(0x08);
                fired = true;
            }
            return dialog.Page(PageIndex::kEvent).Item<ui::ListBox>(kEventList).GetCount() == 6;
        },
        [](CQHN5876_UtilityDlg& dialog) {
            const auto list = dialog.Page(PageIndex::kEvent).Item<ui::ListBox>(kEventList);
            EXPECT_NE(list.GetText(4).find(" The system is suspended."), std::string::npos);
            EXPECT_NE(list.GetText(5).find(" Lower temperature"), std::string::npos);
        });
    CDialogConfigTab9::UseSuspender(nullptr);
}

// Counts the paints of a widget.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        // The base class returns false, so the paint still reaches the list and counting doesn't
        // alter what is drawn.
        return QObject::eventFilter(watched, event);
    }
    int paints = 0;
};

TEST(UtilityWindow, AFloodOfAlarmsPaintsTheEventListAFewTimes) {
    QHN5876Sim_Reset();
    constexpr int kAlarms = 5000;
    ui::qt::QtBackend backend;
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    auto& events = static_cast<CDialogConfigTab9&>(dialog.Page(PageIndex::kEvent));
    const auto list = events.Item<ui::ListBox>(kEventList);
    PaintCounter counter;
    bool fired = false;
    ui::qt::whenShown(
        dialog,
        [&] {
            EXPECT_LT(counter.paints, 20) << "painted per turn, not per callback";
            // How many batches the flood makes depends on the threads' timing; the page keeps
            // at most its capacity from each.
            EXPECT_GT(events.DroppedEvents(), 0u);
            EXPECT_LE(events.DroppedEvents(), kAlarms + 1u - DeviceEvents::kCapacity);
        },
        [&] {
            if (!fired) {
                QWidget* tabs = ui::qt::QtBackend::controlWidgetOf(*dialog.core(), 1000);
                tabs->findChild<QTabBar*>()->setCurrentIndex(TabOf(PageIndex::kEvent));
                auto* view = static_cast<QListWidget*>(
                    ui::qt::QtBackend::controlWidgetOf(*events.core(), kEventList));
                view->viewport()->installEventFilter(&counter);
                for (int i = 0; i < kAlarms; ++i) QHN5876Sim_FireSystemAlarm(0x01);
                QHN5876Sim_FireSystemAlarm(0x08);
                fired = true;
            }
            return list.GetCount() == 100 &&
                   list.GetText(99).find("Lower temperature") != std::string::npos;
        });
    dialog.DoModal();
    ui::SetMainWindow(nullptr);
}

// Notes, at each paint of a list, its last line and whether that line is in view: what the list
// draws.
class LastLinePainted : public QObject {
  public:
    explicit LastLinePainted(QListWidget& view) : view_(view) {
        view.viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && view_.count() > 0) {
            QListWidgetItem* last = view_.item(view_.count() - 1);
            text = last->text().toStdString();
            inView = view_.viewport()->rect().contains(view_.visualItemRect(last));
        }
        return QObject::eventFilter(watched, event);
    }
    std::string text;
    bool inView = false;

  private:
    QListWidget& view_;
};

// Grants every suspend at once, noting what the Event list had drawn when it was called.
class PaintNotingSuspender : public power::Suspender {
  public:
    bool Suspend() override {
        if (painted != nullptr) {
            paintedText = painted->text;
            paintedInView = painted->inView;
        }
        ++calls;
        return true;
    }
    const LastLinePainted* painted = nullptr;
    std::string paintedText;
    bool paintedInView = false;
    int calls = 0;
};

// The suspend blocks the UI thread before the event loop's next paint: the "Sleep Key" line is
// on the screen, scrolled into view below a screenful of alarms, when the suspend is called.
TEST(UtilityWindow, TheSleepKeyLineIsPaintedBeforeTheSuspendBlocks) {
    QHN5876Sim_Reset();
    PaintNotingSuspender suspender;
    CDialogConfigTab9::UseSuspender(&suspender);
    ui::qt::QtBackend backend;
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    TabPage& events = dialog.Page(PageIndex::kEvent);
    std::unique_ptr<LastLinePainted> painted;
    ui::qt::whenShown(
        dialog,
        [&] {
            EXPECT_NE(suspender.paintedText.find(" Sleep Key"), std::string::npos)
                << "drawn last before the suspend: " << suspender.paintedText;
            EXPECT_TRUE(suspender.paintedInView);
        },
        [&] {
            if (!painted) {
                QWidget* tabs = ui::qt::QtBackend::controlWidgetOf(*dialog.core(), 1000);
                tabs->findChild<QTabBar*>()->setCurrentIndex(TabOf(PageIndex::kEvent));
                painted = std::make_unique<LastLinePainted>(*static_cast<QListWidget*>(
                    ui::qt::QtBackend::controlWidgetOf(*events.core(), kEventList)));
                suspender.painted = painted.get();
                for (int i = 0; i < 40; ++i) QHN5876Sim_FireSystemAlarm(0x01);
                QHN5876Sim_FireKey();
            }
            return suspender.calls == 1;
        });
    dialog.DoModal();
    ui::SetMainWindow(nullptr);
    CDialogConfigTab9::UseSuspender(nullptr);
}

}  // namespace
}  // namespace qhn::device_utility::test
