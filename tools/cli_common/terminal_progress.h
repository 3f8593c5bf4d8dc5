#pragma once

#include <cstdio>
#include <string>

#include "update_observer.h"

namespace qhn::cli {

// Draws one progress bar per stage, with the transfer speed beside it, redrawing the line in
// place on a terminal; on a pipe or file it writes one line per change of ten percent instead,
// so logs stay readable.
class TerminalProgress {
  public:
    TerminalProgress(std::FILE* out, bool interactive);
    void show(const StageProgress& progress);
    void info(const char* line);
    // Ends a bar that is still being drawn.
    void finishLine();

  private:
    std::FILE* out_;
    bool interactive_;
    bool lineOpen_ = false;
    std::string stage_;
    int lastPercent_ = -1;
};

}  // namespace qhn::cli
