/*
 * Checks the filling of descriptors 0 to 2 from both sides: closed ones must end up on /dev/null,
 * open ones must stay as they are. The closing happens in a death-test child, so the test process
 * keeps its own streams. The second test borrows standard output for a moment and puts it back.
 */
#include "process/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

namespace qhn::process {
namespace {

// Compares device numbers rather than paths, so a descriptor opened on the null device under
// another name matches too.
bool isDevNull(int fd) {
    struct stat opened {};
    struct stat devNull {};
    return fstat(fd, &opened) == 0 && stat("/dev/null", &devNull) == 0 &&
           opened.st_rdev == devNull.st_rdev && S_ISCHR(opened.st_mode);
}

// In a child process: closes `closed`, fills the gaps, and exits 0 only when every closed
// descriptor now reads /dev/null and the next file opened lands above 2.
[[noreturn]] void closeAndFill(std::initializer_list<int> closed) {
    for (int fd : closed) close(fd);
    bool ok = ensureStandardDescriptorsOpen();
    for (int fd : closed) ok = ok && isDevNull(fd);
    const int next = open("/dev/null", O_RDONLY);
    _exit(ok && next > STDERR_FILENO ? 0 : 1);
}

TEST(StandardDescriptorsDeathTest, ClosedStandardDescriptorsAreFilledSoNewFilesLandAbove) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::initializer_list<int> cases[] = {{0}, {1}, {2}, {1, 2}, {0, 1, 2}};
    for (const auto& closed : cases) {
        std::string name;
        for (int fd : closed) name += std::to_string(fd) + " ";
        SCOPED_TRACE("closed: " + name);
        EXPECT_EXIT(closeAndFill(closed), testing::ExitedWithCode(0), "");
    }
}

TEST(StandardDescriptors, LeavesOpenDescriptorsAsTheyAre) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const int savedOut = dup(STDOUT_FILENO);
    ASSERT_GE(dup2(pipeFds[1], STDOUT_FILENO), 0);

    const bool ok = ensureStandardDescriptorsOpen();
    const bool stillPipe = write(STDOUT_FILENO, "x", 1) == 1;

    // Standard output comes back before the first expectation, since a failure message printed
    // earlier would go into the pipe.
    dup2(savedOut, STDOUT_FILENO);
    close(savedOut);
    char got = 0;
    EXPECT_TRUE(ok);
    EXPECT_TRUE(stillPipe);
    EXPECT_EQ(read(pipeFds[0], &got, 1), 1);
    EXPECT_EQ(got, 'x');
    close(pipeFds[0]);
    close(pipeFds[1]);
}

}  // namespace
}  // namespace qhn::process
