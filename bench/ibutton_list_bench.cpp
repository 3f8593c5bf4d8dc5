// Fill time of the iButton page's 50-row key list in a real Qt window (offscreen), measured as
// a click on "Refresh" (the list emptied and repainted, the 400-byte read, 50 rows of 4 cells
// and the status line), beside a bare Qt list of the same size filled with 50 rows and painted
// once, in the same run. Prints the median of each over many rounds and their ratio.

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QTabBar>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "device_control/qhn5876_sim_control.h"
#include "device_utility/pages/ibutton/ibutton_template.h"
#include "device_utility/utility_dlg.h"
#include "ui/application.h"
#include "ui_testing/qt_backend.h"
#include "ui_testing/when_shown.h"

namespace {

using qhn::device_utility::CQHN5876_UtilityDlg;
using qhn::device_utility::PageIndex;
using qhn::device_utility::TabOf;
namespace ui = qhn::ui;

constexpr int kTabHostId = 1000;
constexpr int kRows = 50;
constexpr int kRounds = 40;

double MedianMs(const std::function<void()>& fill) {
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        fill();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Keys with a different family, serial and CRC in every slot, so that every row changes.
void FillKeySlots() {
    for (int slot = 0; slot < kRows; ++slot) {
        char key[17];
        std::snprintf(key, sizeof key, "%02X%012X%02X", 1 + slot % 3, 0x100000 * slot + 0x1A2B,
                      (slot * 37) & 0xFF);
        QHN5876Sim_SetText(("iButtonKey." + std::to_string(slot)).c_str(), key);
    }
}

// The same list widget as the page's, with its size and columns, in a window of its own.
double BareListMs(const QSize& size) {
    QTreeWidget list;
    list.setRootIsDecorated(false);
    list.setUniformRowHeights(true);
    list.setHeaderLabels({"Num", "CRC", "Serial number", "Family"});
    const int widths[] = {40, 40, 120, 50};
    for (int i = 0; i < 4; ++i) list.header()->resizeSection(i, widths[i]);
    list.resize(size);
    list.show();
    QApplication::processEvents();
    return MedianMs([&list] {
        list.clear();
        list.repaint();
        for (int row = 0; row < kRows; ++row) {
            auto* item = new QTreeWidgetItem;
            item->setText(0, QString::number(row + 1));
            item->setText(1, QStringLiteral("%1").arg(row, 2, 16, QLatin1Char('0')).toUpper());
            item->setText(2, QStringLiteral("2B 1A 00 00 00 %1").arg(row, 2, 16, QLatin1Char('0')));
            item->setText(3, QStringLiteral("01"));
            list.addTopLevelItem(item);
        }
        list.repaint();
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QHN5876Sim_Reset();
    FillKeySlots();

    ui::qt::QtBackend backend;
    CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    double pageMs = 0;
    double bareMs = 0;
    bool selected = false;
    const auto showIButtonPage = [&] {
        if (!selected) {
            QWidget* tabs = ui::qt::QtBackend::controlWidgetOf(*dialog.core(), kTabHostId);
            tabs->findChild<QTabBar*>()->setCurrentIndex(TabOf(PageIndex::kIButton));
            selected = true;
        }
        return dialog.Page(PageIndex::kIButton)
                   .Item<ui::ListView>(qhn::device_utility::kKeyList)
                   .GetItemCount() == kRows;
    };
    const auto measure = [&] {
        const auto& page = *dialog.Page(PageIndex::kIButton).core();
        auto* refresh = qobject_cast<QAbstractButton*>(
            ui::qt::QtBackend::controlWidgetOf(page, qhn::device_utility::kKeyRefreshButton));
        pageMs = MedianMs([refresh] { refresh->click(); });
        bareMs = BareListMs(
            ui::qt::QtBackend::controlWidgetOf(page, qhn::device_utility::kKeyList)->size());
    };
    ui::qt::whenShown(dialog, measure, showIButtonPage);
    dialog.DoModal();
    ui::SetMainWindow(nullptr);

    std::printf("iButton key list, %d rows, median of %d fills (Qt, offscreen)\n", kRows, kRounds);
    std::printf("  page Refresh (read and fill)   %8.3f ms   target under 20 ms\n", pageMs);
    std::printf("  bare Qt list of %d rows        %8.3f ms\n", kRows, bareMs);
    std::printf("  ratio page / bare              %8.2f     target at most 2\n",
                bareMs > 0 ? pageMs / bareMs : 0.0);
    return 0;
}
