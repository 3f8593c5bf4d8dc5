// A private copy holds the bytes, for its owner alone, until it goes, and leaves nothing behind.
#include "files/private_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/regular_file.h"

namespace qhn::files::test {
namespace {

TEST(PrivateCopy, HoldsTheBytesForItsOwnerAloneUntilItGoes) {
    const std::vector<uint8_t> bytes = {0, 1, 2, 0xff};
    std::string error;
    std::filesystem::path path;
    {
        const auto copy = PrivateCopy::make(bytes, "image.BIN", error);
        ASSERT_NE(copy, nullptr) << error;
        path = std::filesystem::u8path(copy->path());
        EXPECT_EQ(readRegularFile(copy->path(), 4).bytes, bytes);
#ifndef _WIN32
        // On Windows the user's temporary folder, where the copy is made, is the user's alone.
        struct stat file {};
        struct stat folder {};
        ASSERT_EQ(::stat(path.c_str(), &file), 0);
        ASSERT_EQ(::stat(path.parent_path().c_str(), &folder), 0);
        EXPECT_EQ(file.st_mode & 0777, 0600u);
        EXPECT_EQ(folder.st_mode & 0777, 0700u);
#endif
    }
    EXPECT_FALSE(std::filesystem::exists(path)) << "the copy is removed";
    EXPECT_FALSE(std::filesystem::exists(path.parent_path())) << "and its folder";
}

// Copies made one after another each get a folder of their own.
TEST(PrivateCopy, EachCopyHasAFolderOfItsOwn) {
    std::string error;
    const auto first = PrivateCopy::make({1}, "image.BIN", error);
    const auto second = PrivateCopy::make({2}, "image.BIN", error);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_NE(first->path(), second->path());
    EXPECT_EQ(readRegularFile(first->path(), 1).bytes, std::vector<uint8_t>{1});
}

}  // namespace
}  // namespace qhn::files::test
