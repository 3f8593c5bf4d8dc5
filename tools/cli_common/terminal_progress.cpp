/*
 * Turns progress reports into bar lines, remembering the stage and the last percentage drawn so
 * that repeats are dropped. On a terminal the line stays open between calls, and a new stage, a
 * message or finishLine ends it before other text follows.
 */
#include "terminal_progress.h"

#include <algorithm>
#include <string>

namespace qhn::cli {

namespace {

constexpr int kBarWidth = 40;
constexpr double kBytesPerKib = 1024.0;

}  // namespace

TerminalProgress::TerminalProgress(std::FILE* out, bool interactive)
    : out_(out), interactive_(interactive) {}

void TerminalProgress::show(const StageProgress& progress) {
    const int percent = std::clamp(progress.percent, 0, 100);
    if (stage_ != progress.stage) {
        finishLine();
        stage_ = progress.stage;
        // Lies below the clamped range, so a stage's first report is drawn even at 0 percent.
        lastPercent_ = -1;
    }
    const bool first = lastPercent_ < 0;
    const bool changed =
        first || (interactive_ ? percent != lastPercent_ : percent / 10 != lastPercent_ / 10);
    if (!changed) return;
    lastPercent_ = percent;
    // Rounds down: 99 percent fills 99 * 40 / 100 = 39 cells, so a full bar means 100.
    const int filled = percent * kBarWidth / 100;
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    std::fprintf(out_, "%s%-11s [%s] %3d%%", interactive_ ? "\r" : "", progress.stage, bar.c_str(),
                 percent);
    if (progress.bytesPerSecond > 0) {
        std::fprintf(out_, " %7.1f KiB/s", progress.bytesPerSecond / kBytesPerKib);
    }
    if (!interactive_) std::fputc('\n', out_);
    lineOpen_ = interactive_;
    std::fflush(out_);
}

void TerminalProgress::info(const char* line) {
    finishLine();
    std::fprintf(out_, "%s\n", line);
    std::fflush(out_);
}

void TerminalProgress::finishLine() {
    if (lineOpen_) std::fputc('\n', out_);
    lineOpen_ = false;
}

}  // namespace qhn::cli
