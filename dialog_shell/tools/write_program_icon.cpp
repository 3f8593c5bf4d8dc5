// Writes the program icon as a Windows .ico file, the one the programs' resource scripts embed:
//   qhn-write-program-icon dialog_shell/resources/program_icon.ico
// The file is checked in; a test checks that it still shows programIcon().

#include <cstdio>
#include <fstream>

#include "icon_file.h"
#include "program_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.ico>\n", argv[0]);
        return 2;
    }
    const std::string bytes = qhn::shell::icoFileBytes(*qhn::shell::programIcon());
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
