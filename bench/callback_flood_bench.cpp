// The device utility in a real Qt window (offscreen), Config 1 shown, while the device control
// stand-in fires system alarm and battery alarm callbacks at a steady rate from its own thread:
// Config 1's live reads per second during the flood beside a quiet spell before it, the growth
// of resident memory over the flood, and how long the window takes to close when Escape is
// pressed while the flood goes on.
//   callback_flood_bench [--rate CALLBACKS_PER_SECOND] [--seconds FLOOD_SECONDS]

#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "device_control/qhn5876_sim_control.h"
#include "device_utility/utility_dlg.h"
#include "ui/application.h"
#include "ui_testing/qt_backend.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace ui = qhn::ui;

constexpr int kSettleMs = 2000;  // Config 1's staged refresh ends well within this
constexpr int kQuietMs = 5000;

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1e6;
}

int LiveReads() {
    return QHN5876Sim_CallCount("GetSupplyVoltage") + QHN5876Sim_CallCount("GetInputFrequency");
}

// Fires callbacks at rate per second, a millisecond's worth at a time, until stopped.
class Flood {
  public:
    explicit Flood(int rate) : rate_(rate) {}
    ~Flood() { Stop(); }

    void Start() {
        thread_ = std::thread([this] {
            const int perTick = std::max(1, rate_ / 1000);
            auto next = Clock::now();
            while (!stop_) {
                for (int i = 0; i < perTick; ++i, ++fired_) {
                    if (fired_ % 2 == 0) {
                        QHN5876Sim_FireSystemAlarm(0x0F);
                    } else {
                        QHN5876Sim_FireBattery(1);
                    }
                }
                next += std::chrono::milliseconds(1);
                std::this_thread::sleep_until(next);
            }
        });
    }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    long Fired() const { return fired_; }

  private:
    int rate_;
    std::atomic<bool> stop_{false};
    std::atomic<long> fired_{0};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    int rate = 10000;
    int floodSeconds = 30;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rate") == 0) rate = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--seconds") == 0) floodSeconds = std::atoi(argv[i + 1]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QHN5876Sim_Reset();

    ui::qt::QtBackend backend;
    qhn::device_utility::CQHN5876_UtilityDlg dialog;
    ui::SetMainWindow(&dialog);
    Flood flood(rate);
    int quietReads = 0;
    int floodReads = 0;
    double memoryBefore = 0;
    double memoryAfter = 0;
    Clock::time_point closeAsked;

    QTimer::singleShot(kSettleMs, [&] { quietReads = LiveReads(); });
    QTimer::singleShot(kSettleMs + kQuietMs, [&] {
        quietReads = LiveReads() - quietReads;
        floodReads = LiveReads();
        memoryBefore = ResidentMegabytes();
        flood.Start();
    });
    QTimer::singleShot(kSettleMs + kQuietMs + floodSeconds * 1000, [&] {
        floodReads = LiveReads() - floodReads;
        memoryAfter = ResidentMegabytes();
        // Escape as a person presses it, while the callbacks keep coming.
        QWidget* window = ui::qt::QtBackend::windowOf(*dialog.core());
        closeAsked = Clock::now();
        QApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, {}));
        QApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, {}));
    });
    dialog.DoModal();
    const double closeMs =
        std::chrono::duration<double, std::milli>(Clock::now() - closeAsked).count();
    flood.Stop();
    ui::SetMainWindow(nullptr);

    const double quietRate = quietReads / (kQuietMs / 1000.0);
    const double floodRate = floodReads / static_cast<double>(floodSeconds);
    std::printf(
        "Device utility under a callback flood: Config 1 shown, %d callbacks/s (system and "
        "battery alarms) for %d s (Qt, offscreen)\n",
        rate, floodSeconds);
    std::printf("  callbacks fired                   %10ld\n", flood.Fired());
    std::printf("  Config 1 live reads, quiet        %10.2f /s\n", quietRate);
    std::printf("  Config 1 live reads, flood        %10.2f /s   target within 10 %% of quiet\n",
                floodRate);
    std::printf("  resident memory growth            %10.1f MB   target under 8 MB\n",
                memoryAfter - memoryBefore);
    std::printf("  close on Escape during the flood  %10.0f ms   target under 500 ms\n", closeMs);
    return 0;
}
