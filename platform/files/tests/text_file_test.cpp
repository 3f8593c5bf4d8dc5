/*
 * Checks the text file functions on a POSIX system against real files in a fresh folder under
 * /tmp. One path is written first shared and then owner-only, so the second write has to narrow
 * the mode of a file that already exists. Modes and contents are read back through stat and a
 * plain stream, independently of the code under test.
 */
#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace qhn::files::test {

namespace {

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Keeps only the nine permission bits, so the file type in st_mode does not disturb the
// comparison.
mode_t ModeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 0777;
}

TEST(TextFileTest, AnOwnerOnlyFileIsReadableByItsOwnerAloneAlsoWhenItExistedBefore) {
    char folder[] = "/tmp/qhn_files_XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/keys.ini";
    // A fixed umask makes the shared mode predictable: 0666 without the bits of 022 is 0644.
    const mode_t previous = ::umask(022);

    ASSERT_EQ(writeTextFile(path, "shared\n", FileAccess::kShared), "");
    EXPECT_EQ(ModeOf(path), 0644u);
    ASSERT_EQ(writeTextFile(path, "secret\n", FileAccess::kOwnerOnly), "");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(Contents(path), "secret\n");
    std::string read;
    EXPECT_EQ(readTextFile(path, read), "");
    EXPECT_EQ(read, "secret\n");
    EXPECT_NE(readTextFile(folder, read), "") << "a folder is no text file";

    EXPECT_NE(writeTextFile(std::string(folder) + "/no/such/folder", "x", FileAccess::kShared), "");
    ::umask(previous);
    ::unlink(path.c_str());
    ::rmdir(folder);
}

}  // namespace

}  // namespace qhn::files::test
