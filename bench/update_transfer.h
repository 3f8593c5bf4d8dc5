#pragma once

namespace qhn::bench {

// The transfer of an update through the library's calls as the command-line tool makes them:
// start, every block written, check start, every block read back, finish and reboot. The image
// is loaded and the flash erased already. Writes the failed step on standard error.
bool transferImage();

}  // namespace qhn::bench
