/*
 * Runs a program as a child process for the tests and collects its output through two temporary
 * files. The constructor forks and starts it, signal and errorOutputSoFar work while it runs, and
 * wait polls for its end and then reads both files. pid_ shows whether a child is left to reap:
 * wait sets it to -1 once that is done, otherwise the destructor kills and reaps the child before
 * it removes the files.
 */
#include "tool_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace qhn::cli::test {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process id keeps test processes running side by side apart, the counter the runs within one
// process.
std::string uniquePath(const char* stream) {
    static std::atomic<int> counter{0};
    return testing::TempDir() + "qhn_cli_" + std::to_string(getpid()) + "_" +
           std::to_string(counter++) + "." + stream;
}

bool contains(const std::vector<int>& fds, int fd) {
    return std::find(fds.begin(), fds.end(), fd) != fds.end();
}

}  // namespace

ToolProcess::ToolProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<int>& closed)
    : outPath_(uniquePath("out")), errPath_(uniquePath("err")) {
    // Built before the fork, because allocating memory is not async-signal-safe.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    // The descriptors opened here close at exec, while copies made by dup2 stay open for the
    // program.
    const int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    pid_ = fork();
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec: the test process has threads.
        const int targets[] = {in, out, err};
        for (int fd = 0; fd <= 2; ++fd) {
            if (contains(closed, fd)) {
                close(fd);
            } else {
                dup2(targets[fd], fd);
            }
        }
        execv(program.c_str(), argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and stream buffers inherited
        // from the test process.
        _exit(127);
    }
    close(in);
    close(out);
    close(err);
}

ToolProcess::~ToolProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    std::remove(outPath_.c_str());
    std::remove(errPath_.c_str());
}

void ToolProcess::signal(int signalNumber) { kill(pid_, signalNumber); }

std::string ToolProcess::errorOutputSoFar() const { return readFile(errPath_); }

ToolRun ToolProcess::wait(std::chrono::seconds timeout) {
    ToolRun run;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    pid_t done = 0;
    // With WNOHANG, waitpid returns 0 while the child is still running.
    while ((done = waitpid(pid_, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (done == pid_) {
        pid_ = -1;
        // A program ended by SIGKILL, signal 9, gives -9.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    } else {
        // pid_ stays set and exitCode stays -1; the destructor then kills the child.
        ADD_FAILURE() << "the program did not end within " << timeout.count() << " s";
    }
    run.out = readFile(outPath_);
    run.err = readFile(errPath_);
    return run;
}

ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::vector<int>& closed) {
    // The temporary lives until wait has returned, so the files are read before they are removed.
    return ToolProcess(program, args, closed).wait();
}

}  // namespace qhn::cli::test
