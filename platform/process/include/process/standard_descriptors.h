#pragma once

namespace qhn::process {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that a file or device
// opened later never lands on standard input, output or error (where stray output would reach
// it). Call first thing in main, before anything opens a descriptor. Returns false when a closed
// descriptor could not be filled; the program should then stop.
bool ensureStandardDescriptorsOpen();

}  // namespace qhn::process
