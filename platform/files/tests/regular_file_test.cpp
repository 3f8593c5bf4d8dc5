// A user's file is read whole or refused with one line, and nothing ever waits: FIFOs, devices and
// special files that look like plain ones included.
#include "files/regular_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace qhn::files::test {

namespace {

class RegularFileTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(::mkdtemp(folder_), nullptr); }
    void TearDown() override {
        for (const char* name : {"eleven", "pipe"}) ::unlink(path(name).c_str());
        ::rmdir(folder_);
    }
    std::string path(const std::string& name) const { return std::string(folder_) + "/" + name; }

  private:
    char folder_[32] = "/tmp/qhn_regular_XXXXXX";
};

TEST_F(RegularFileTest, AFileIsReadWholeOrRefusedWithoutWaiting) {
    std::ofstream(path("eleven"), std::ios::binary) << "eleven byte";
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    const struct {
        std::string path;
        uint64_t limit;
        ReadOutcome outcome;
        const char* failure;
    } cases[] = {
        {path("eleven"), 11, ReadOutcome::kRead, ""},
        {path("eleven"), 10, ReadOutcome::kTooLarge, "larger than 10 bytes"},
        {path("missing"), 10, ReadOutcome::kCannotOpen, "No such file or directory"},
        {path(""), 10, ReadOutcome::kNotRegularFile, "not a regular file"},
        // A FIFO without a writer would block an open that waits.
        {path("pipe"), 10, ReadOutcome::kNotRegularFile, "not a regular file"},
        {"/dev/zero", 10, ReadOutcome::kNotRegularFile, "not a regular file"},
        // A plain file by its type that reports no size but holds text.
        {"/proc/self/status", 1 << 20, ReadOutcome::kReadFailed,
         "it cannot be read whole (a read failed or would have waited, or it holds other than the "
         "size it reports)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const FileBytes read = readRegularFile(c.path, c.limit);
        EXPECT_EQ(read.outcome, c.outcome);
        EXPECT_EQ(read.failure, c.failure);
        EXPECT_EQ(read.bytes.size(), c.outcome == ReadOutcome::kRead ? 11u : 0u);
    }
}

}  // namespace

}  // namespace qhn::files::test
