// Writes the program icon as a file:
//   qhn-write-program-icon dialog_shell/resources/program_icon.ico
//     the Windows .ico file the programs' resource scripts embed; it is checked in, and a test
//     checks that it still shows programIcon();
//   qhn-write-program-icon --png SIDE FILE.png
//     a PNG of SIDE x SIDE pixels for the desktop's icon theme, written by the Linux build.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "icon_file.h"
#include "png_file.h"
#include "program_icon.h"

namespace {

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s FILE.ico\n       %s --png SIDE FILE.png\n", program, program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string bytes;
    const char* path = nullptr;
    if (argc == 2) {
        bytes = qhn::shell::icoFileBytes(*qhn::shell::programIcon());
        path = argv[1];
    } else if (argc == 4 && std::strcmp(argv[1], "--png") == 0) {
        char* end = nullptr;
        const long side = std::strtol(argv[2], &end, 10);
        if (*end != '\0' || side < 1 || side > 1024) return usage(argv[0]);
        bytes = qhn::shell::pngFileBytes(qhn::shell::programIconAt(static_cast<int>(side)));
        path = argv[3];
    } else {
        return usage(argv[0]);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], path);
        return 1;
    }
    return 0;
}
