#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace qhn::power::test {

// A child process that is stopped when this object goes, and killed with the test process
// if that dies first.
class ChildProcess {
  public:
    // Starts program with arguments and environment; stdoutFd receives its standard output
    // when not -1. Fails the test when it cannot start.
    ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                 int stdoutFd = -1);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

  private:
    pid_t pid_ = -1;
};

// A message bus of its own for one test (dbus-daemon with the session configuration), never
// the system bus.
class PrivateBus {
  public:
    PrivateBus();
    // Stops the mock before the bus.
    ~PrivateBus();
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const std::string& address() const { return address_; }
    // Starts a mock login manager (dbusmock's logind template) on the bus and waits until it
    // owns its name. False when it did not within the bound.
    bool startLoginManager();
    // Replaces a method of the mock manager by Python code run when it is called.
    bool addManagerMethod(const std::string& name, const std::string& inSignature,
                          const std::string& code);
    // The manager announces that a sleep begins (true) or has ended (false).
    bool emitPrepareForSleep(bool sleeping);
    // Calls of the manager's Suspend method the mock has received.
    int suspendCalls();

  private:
    std::string address_;
    std::vector<std::unique_ptr<ChildProcess>> processes_;
};

}  // namespace qhn::power::test
