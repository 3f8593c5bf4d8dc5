#pragma once

namespace qhn::process {

// Whether the narrow command-line arguments are what the user gave. On Windows they are in the
// ANSI code page, and a character the code page lacks comes out as "?" or a look-alike letter:
// such an argument would name another file, or none. Then this says which, on standard error
// after `tool`, and returns false; the tool should end as for wrong usage. Always true on Linux,
// where the arguments are the bytes given.
bool argumentsInCodePage(int argc, char** argv, const char* tool);

}  // namespace qhn::process
