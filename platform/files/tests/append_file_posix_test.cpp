// A line that the disk has no room for is not left half written: the next line would be glued
// onto the fragment and both lost. A file size limit plays the full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "files/append_file.h"

namespace qhn::files {
namespace {

std::string contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(AppendFilePosix, ALineCutShortByAFullDiskIsTakenOffAgain) {
    const std::string path = testing::TempDir() + "qhn_append_full_" + std::to_string(getpid());
    ::unlink(path.c_str());
    ASSERT_EQ(appendInOneWrite(path, "first line\n"), "");

    // Room for five more bytes: the write is cut short there, as on a disk that fills.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = 11 + 5;
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    const std::string cut = appendInOneWrite(path, "second line, longer than the room\n");
    const std::string refused = appendInOneWrite(path, "third line, when no room is left\n");
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(cut, "only part of the line could be written (disk full?); that part is undone");
    EXPECT_NE(refused, "");
    EXPECT_EQ(contentsOf(path), "first line\n") << "the file ends where it did";
    ASSERT_EQ(appendInOneWrite(path, "fourth line\n"), "");
    EXPECT_EQ(contentsOf(path), "first line\nfourth line\n");
    ::unlink(path.c_str());
}

}  // namespace
}  // namespace qhn::files
