#pragma once

namespace qhn::cli {

// The tools' ties to the console they run in.

// Sends standard output nowhere: the update libraries may trace there.
void silenceStandardOutput();
bool standardErrorIsTerminal();

}  // namespace qhn::cli
