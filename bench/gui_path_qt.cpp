#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "gui_path.h"
#include "mcu_bootloader_sim/bootloader_simulator.h"
#include "mcu_bootloader_sim/wire_window.h"
#include "mcu_protocol/image_layout.h"
#include "mcu_update_utility/mcu_update_template.h"
#include "mcu_update_utility/program_classes.h"
#include "ui_testing/qt_backend.h"

namespace qhn::bench {

namespace {

// Polls for what the user would see and acts on it, standing in for the technician; while the
// update runs it only waits for the closing message, so it looks rarely and costs the
// measured transfer next to nothing.
constexpr int kUserPollMs = 5;
constexpr int kAwaitEndPollMs = 100;

// Clicks a control after the current event has been handled, as a real click would come.
void clickLater(ui::CDialog& dialog, int id) {
    if (QWidget* widget = ui::qt::QtBackend::controlWidgetOf(*dialog.core(), id)) {
        QMetaObject::invokeMethod(
            widget, [widget] { static_cast<QAbstractButton*>(widget)->click(); },
            Qt::QueuedConnection);
    }
}

bool enabled(ui::CDialog& dialog, int id) {
    QWidget* widget = ui::qt::QtBackend::controlWidgetOf(*dialog.core(), id);
    return widget != nullptr && widget->isEnabled();
}

}  // namespace

GuiFigures measureGuiPath(const std::string& imagePath, const std::vector<uint8_t>& image) {
    mcu_sim::SimulatorOptions options;
    options.wireTime = true;
    mcu_sim::McuBootloaderSimulator simulator(options);
    simulator.setMode(1);  // as on the command-line path: no settling pause after switching
    setenv("QHN_COM5", simulator.slavePath().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    mcu_sim::WireWindow window(simulator);

    int argc = 1;
    char name[] = "mcu_update_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    ui::qt::QtBackend backend;
    mcu_utility::CQHN6958_MCU_Update_UtilityDlg dialog;

    enum class Act { kBrowse, kPickFile, kUpdate, kAwaitEnd } act = Act::kBrowse;
    std::string finalMessage;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            files->selectFile(QString::fromStdString(imagePath));
            QMetaObject::invokeMethod(files, "accept");  // a protected slot
            act = Act::kUpdate;
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            finalMessage = box->text().toStdString();
            box->accept();
            dialog.EndDialog(ui::kIdOk);
        } else if (act == Act::kBrowse && enabled(dialog, mcu_utility::kBrowseButton)) {
            clickLater(dialog, mcu_utility::kBrowseButton);
            act = Act::kPickFile;
        } else if (act == Act::kUpdate && enabled(dialog, mcu_utility::kUpdateButton)) {
            clickLater(dialog, mcu_utility::kCheckBox);
            clickLater(dialog, mcu_utility::kUpdateButton);
            act = Act::kAwaitEnd;
            user.setInterval(kAwaitEndPollMs);
        }
    });
    user.start(kUserPollMs);
    dialog.DoModal();
    user.stop();

    if (!window.complete()) {
        std::fprintf(stderr, "benchmark: the update in the dialog did not finish (\"%s\")\n",
                     finalMessage.c_str());
        return {};
    }
    const std::vector<uint8_t> flash = simulator.flash();
    GuiFigures figures;
    figures.measured = true;
    figures.elapsed = window.elapsed();
    figures.lineBytes = window.lineBytes();
    figures.flashMatches = std::equal(image.begin() + mcu::kApplicationOffset, image.end(),
                                      flash.begin() + mcu::kApplicationOffset);
    return figures;
}

}  // namespace qhn::bench
