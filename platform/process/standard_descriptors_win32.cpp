#include "process/standard_descriptors.h"

namespace qhn::process {

// A Windows process gets no inherited descriptors in place of its standard handles: a file the
// program opens never becomes its standard input, output or error, so there is nothing to fill.
bool ensureStandardDescriptorsOpen() { return true; }

}  // namespace qhn::process
