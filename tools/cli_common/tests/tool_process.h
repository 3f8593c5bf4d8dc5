#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace qhn::cli::test {

// What a finished run of a program left: exit status (minus the signal number when a signal
// ended it) and everything it wrote to standard output and error.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// A program started with standard output and error going to files, standard input from
// /dev/null, and the descriptors in `closed` closed instead.
class ToolProcess {
  public:
    ToolProcess(const std::string& program, const std::vector<std::string>& args,
                const std::vector<int>& closed = {});
    ~ToolProcess();
    ToolProcess(const ToolProcess&) = delete;
    ToolProcess& operator=(const ToolProcess&) = delete;

    void signal(int signalNumber);
    // What the program has written to standard error so far.
    std::string errorOutputSoFar() const;
    // Waits for the end; a program still running after `timeout` is killed and fails the test.
    ToolRun wait(std::chrono::seconds timeout = std::chrono::seconds(60));

  private:
    pid_t pid_ = -1;
    std::string outPath_;
    std::string errPath_;
};

// Starts the program and waits for it.
ToolRun runTool(const std::string& program, const std::vector<std::string>& args,
                const std::vector<int>& closed = {});

}  // namespace qhn::cli::test
