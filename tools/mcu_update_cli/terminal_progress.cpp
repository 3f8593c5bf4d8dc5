/*
 * Draws a stage's progress as a bar, redrawn in place on a terminal and printed as separate lines
 * elsewhere.
 */
#include "terminal_progress.h"

#include <unistd.h>

#include <algorithm>
#include <string>

namespace qhn::cli {

namespace {

constexpr int kBarWidth = 40;

const char* stageName(Stage stage) {
    switch (stage) {
        case Stage::kErase:
            return "Erase flash";
        case Stage::kWrite:
            return "Update     ";
        case Stage::kCheck:
            return "Check      ";
    }
    return "";
}

}  // namespace

TerminalProgress::TerminalProgress(std::FILE* out)
    : out_(out), interactive_(isatty(fileno(out)) != 0) {}

void TerminalProgress::show(Stage stage, int percent) {
    percent = std::clamp(percent, 0, 100);
    if (stage != stage_) {
        finishLine();
        stage_ = stage;
        lastPercent_ = -1;
    }
    // Off a terminal, a line is printed only when the tens change: after 34, 39 prints nothing and
    // 40 does.
    const bool changed = interactive_ ? percent != lastPercent_ : percent / 10 != lastPercent_ / 10;
    if (!changed) return;
    lastPercent_ = percent;
    // 55 percent fills 22 of the 40 places and leaves 18 dots.
    const int filled = percent * kBarWidth / 100;
    const std::string bar = std::string(filled, '#') + std::string(kBarWidth - filled, '.');
    std::fprintf(out_, interactive_ ? "\r%s [%s] %3d%%" : "%s [%s] %3d%%\n", stageName(stage),
                 bar.c_str(), percent);
    // A bar on a terminal has no newline yet; finishLine adds it before a new stage or message.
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
