#include <windows.h>
// After windows.h:
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "process/arguments_in_code_page.h"
#include "text/system_code_page.h"

namespace qhn::process {

bool argumentsInCodePage(int argc, char** argv, const char* tool) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr) return true;
    int lacking = 0;
    // The runtime divides the command line by the same rules; where it divided it otherwise
    // the arguments are not compared.
    for (int i = 1; i < argc && count == argc && lacking == 0; ++i) {
        const std::wstring argument(wide[i]);
        if (!text::narrowOfWideExactly(std::u16string(argument.begin(), argument.end()))) {
            lacking = i;
        }
    }
    LocalFree(wide);
    if (lacking == 0) return true;
    std::fprintf(stderr,
                 "%s: argument %d (\"%s\") holds characters the system code page cannot hold; "
                 "rename the file, or move it to a folder whose name holds none of them\n",
                 tool, lacking, argv[lacking]);
    return false;
}

}  // namespace qhn::process
