// Appends from many writers at once stay whole lines, in a file created on first use.
#include "files/append_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace qhn::files {
namespace {

// A path of its own for each run and test.
std::string tempPath(const char* name) {
    // The clock's ticks keep runs apart and the name keeps tests apart, so lines left by an
    // earlier run cannot enter the counts.
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return testing::TempDir() + "qhn_append_" + std::to_string(now) + "_" + name;
}

// Lines come back without their line feed, and a file that cannot be opened gives an empty list.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(AppendFile, WritersAtOnceAppendWholeLines) {
    constexpr int kWriters = 8;
    constexpr int kLinesEach = 200;
    const std::string path = tempPath("lines.jsonl");
    std::vector<std::thread> writers;
    for (int writer = 0; writer < kWriters; ++writer) {
        // writer is copied because the loop goes on changing it; path may be a reference because
        // the threads are joined before it goes away.
        writers.emplace_back([&path, writer] {
            // Lines longer than a pipe's atomic size, each of one letter.
            const std::string line(6000, static_cast<char>('a' + writer));
            for (int i = 0; i < kLinesEach; ++i) EXPECT_EQ(appendInOneWrite(path, line + "\n"), "");
        });
    }
    for (std::thread& writer : writers) writer.join();

    std::map<char, int> linesPerWriter;
    for (const std::string& line : linesOf(path)) {
        // The length is checked first, so line[0] exists below; two lines run together would be
        // longer than 6000.
        ASSERT_EQ(line.size(), 6000u);
        ASSERT_EQ(line.find_first_not_of(line[0]), std::string::npos) << "interleaved";
        ++linesPerWriter[line[0]];
    }
    // Eight writers give the letters a to h with 200 lines each, so a lost line shows as a count
    // below 200.
    EXPECT_EQ(linesPerWriter.size(), static_cast<size_t>(kWriters));
    for (const auto& [letter, count] : linesPerWriter) EXPECT_EQ(count, kLinesEach) << letter;
    std::remove(path.c_str());
}

TEST(AppendFile, AnEmptyTextOnlyChecksTheFileCanBeAppendedTo) {
    const std::string path = tempPath("checked.jsonl");
    ASSERT_EQ(appendInOneWrite(path, "first\n"), "");
    EXPECT_EQ(appendInOneWrite(path, ""), "");
    EXPECT_EQ(linesOf(path), std::vector<std::string>{"first"});
    // A missing file is created but a missing folder is not, so even the empty check must report
    // an error.
    EXPECT_NE(appendInOneWrite(testing::TempDir() + "no-such-folder/x.jsonl", ""), "");
    std::remove(path.c_str());
}

}  // namespace
}  // namespace qhn::files
