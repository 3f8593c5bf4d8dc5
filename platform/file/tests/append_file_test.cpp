// Appends from many writers at once stay whole lines, in a file created on first use.
#include "file/append_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace qhn::file {
namespace {

// The random part comes from rand, which is not seeded here, so the same name can come up in a
// later run.
std::string tempPath(const char* name) {
    return testing::TempDir() + "qhn_append_" + std::to_string(std::rand()) + "_" + name;
}

TEST(AppendFile, WritersAtOnceAppendWholeLines) {
    constexpr int kWriters = 8;
    constexpr int kLinesEach = 200;
    const std::string path = tempPath("lines.jsonl");
    // A file left from an earlier run would add its lines to the counts, as the function appends.
    std::remove(path.c_str());
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        writers.emplace_back([&path, writer] {
            // Lines longer than a pipe's atomic size, each of one letter.
            const std::string line(6000, static_cast<char>('a' + writer));
            // Text and newline go in as one string of 6001 bytes, so a whole line is a single
            // append.
            for (int i = 0; i < kLinesEach; ++i) EXPECT_EQ(appendInOneWrite(path, line + "\n"), "");
        });
    }
    for (std::thread& writer : writers) writer.join();

    std::ifstream in(path, std::ios::binary);
    std::map<char, int> linesPerWriter;
    for (std::string line; std::getline(in, line);) {
        // Length and content are both needed: a torn line can have the wrong length, or the right
        // length with two writers' letters in it.
        ASSERT_EQ(line.size(), 6000u);
        ASSERT_EQ(line.find_first_not_of(line[0]), std::string::npos) << "interleaved";
        ++linesPerWriter[line[0]];
    }
    // Eight writers use the letters a to h, and 200 lines from each show that none was lost or
    // doubled.
    EXPECT_EQ(linesPerWriter.size(), static_cast<size_t>(kWriters));
    for (const auto& [letter, count] : linesPerWriter) EXPECT_EQ(count, kLinesEach) << letter;
    std::remove(path.c_str());
}

TEST(AppendFile, AnEmptyTextOnlyChecksTheFileCanBeAppendedTo) {
    const std::string path = tempPath("checked.jsonl");
    ASSERT_EQ(appendInOneWrite(path, "first\n"), "");
    EXPECT_EQ(appendInOneWrite(path, ""), "");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "first\n");
    // A missing file is created, but a missing folder is not, so even an empty text reports an
    // error here.
    EXPECT_NE(appendInOneWrite(testing::TempDir() + "no-such-folder/x.jsonl", ""), "");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace qhn::file
