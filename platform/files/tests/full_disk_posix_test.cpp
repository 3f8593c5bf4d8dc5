// What a full disk must not do: leave a line half written (the next line would be glued onto the
// fragment and both lost), or destroy the file a new version was to replace. A file size limit
// plays the full disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "files/append_file.h"
#include "files/text_file.h"

namespace qhn::files {
namespace {

// Runs `write` with room for `room` more bytes in any file.
template <typename Write>
void withRoomFor(rlim_t room, Write write) {
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit full = before;
    full.rlim_cur = room;
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    write();
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previousHandler);
}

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
    std::string cut;
    std::string refused;
    withRoomFor(11 + 5, [&] {
        cut = appendInOneWrite(path, "second line, longer than the room\n");
        refused = appendInOneWrite(path, "third line, when no room is left\n");
    });

    EXPECT_EQ(cut, "only part of the line could be written (disk full?); that part is undone");
    EXPECT_NE(refused, "");
    EXPECT_EQ(contentsOf(path), "first line\n") << "the file ends where it did";
    ASSERT_EQ(appendInOneWrite(path, "fourth line\n"), "");
    EXPECT_EQ(contentsOf(path), "first line\nfourth line\n");
    ::unlink(path.c_str());
}

TEST(ReplaceTextFilePosix, AFileIsReplacedWholeOrKeptWhenTheDiskIsFull) {
    const std::string path = testing::TempDir() + "qhn_replace_full_" + std::to_string(getpid());
    ASSERT_EQ(replaceTextFile(path, "the earlier profile\n", FileAccess::kShared), "");
    std::string error;
    withRoomFor(10, [&] {
        error = replaceTextFile(path, "a new profile longer than the room\n", FileAccess::kShared);
    });
    EXPECT_NE(error, "");
    EXPECT_EQ(contentsOf(path), "the earlier profile\n") << "the earlier file survives";
    EXPECT_NE(::access((path + ".new." + std::to_string(getpid())).c_str(), F_OK), 0)
        << "no temporary file is left behind";
    ASSERT_EQ(replaceTextFile(path, "a new profile\n", FileAccess::kShared), "");
    EXPECT_EQ(contentsOf(path), "a new profile\n");
    ::unlink(path.c_str());
}

}  // namespace
}  // namespace qhn::files
