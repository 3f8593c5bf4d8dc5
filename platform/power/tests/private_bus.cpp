/*
 * Runs a D-Bus daemon and a mock login manager as child processes, and steers the mock over
 * short-lived client connections. The constructor starts the daemon and learns its address from a
 * pipe; every later call uses that address, and startLoginManager() must have succeeded before the
 * mock can be given methods, signals or questions. Waits for the children have time limits, and
 * problems in starting or calling them are mostly reported as test failures on the spot.
 */
#include "private_bus.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <chrono>
#include <thread>

extern char** environ;

namespace qhn::power::test {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kStartBound = std::chrono::seconds(20);
constexpr auto kStopBound = std::chrono::seconds(5);
constexpr const char* kManagerName = "org.freedesktop.login1";
constexpr const char* kManagerPath = "/org/freedesktop/login1";
constexpr const char* kManagerInterface = "org.freedesktop.login1.Manager";
// The mock's control interface, served on the same object as the login manager's own interface.
constexpr const char* kMockInterface = "org.freedesktop.DBus.Mock";
// dbusmock is a module of the system's Python.
constexpr const char* kPython = "/usr/bin/python3";

// Builds the null-terminated array that execve expects. The pointers lead into texts, which must
// outlive them and stay unchanged.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Reads one line from fd within the bound; empty when none came.
std::string ReadLine(int fd, Clock::duration bound) {
    std::string line;
    const auto deadline = Clock::now() + bound;
    while (line.empty() || line.back() != '\n') {
        // Worked out anew for each byte, so the bound covers the whole line and not each wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{fd, POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) return {};
        char byte = 0;
        // Read byte by byte, so nothing after the line feed is taken from fd. A closed pipe gives
        // 0 here and so an empty result.
        if (read(fd, &byte, 1) != 1) return {};
        line.push_back(byte);
    }
    line.pop_back();
    return line;
}

// A client connection to the private bus, for the test's own calls.
class Client {
  public:
    explicit Client(const std::string& address) {
        if (sd_bus_new(&bus_) < 0) return;
        if (sd_bus_set_address(bus_, address.c_str()) < 0 || sd_bus_set_bus_client(bus_, 1) < 0 ||
            sd_bus_start(bus_) < 0) {
            // The unref call returns null, so a failed connection shows as get() == nullptr and
            // the destructor has nothing left to release.
            bus_ = sd_bus_flush_close_unref(bus_);
        }
    }
    ~Client() { sd_bus_flush_close_unref(bus_); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    sd_bus* get() const { return bus_; }

  private:
    sd_bus* bus_ = nullptr;
};

// Calls a method of the mock's control interface; appendArguments fills the call.
template <typename Append>
bool CallMock(const std::string& address, const char* method, Append appendArguments,
              int* count = nullptr) {
    Client client(address);
    if (client.get() == nullptr) return false;
    sd_bus_message* call = nullptr;
    if (sd_bus_message_new_method_call(client.get(), &call, kManagerName, kManagerPath,
                                       kMockInterface, method) < 0) {
        return false;
    }
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    // The call is sent only if its arguments could be added; the timeout of 10'000'000
    // microseconds is 10 s.
    bool ok = appendArguments(call) >= 0 &&
              sd_bus_call(client.get(), call, 10'000'000, &error, &reply) >= 0;
    if (ok && count != nullptr) {
        // GetMethodCalls answers a(tav): count the entries.
        *count = 0;
        // Skipping returns 0 at the end of the array, so two recorded calls leave the count at 2.
        ok = sd_bus_message_enter_container(reply, 'a', "(tav)") >= 0;
        while (ok && sd_bus_message_skip(reply, "(tav)") > 0) ++*count;
    }
    // The error's text goes into the test log, as the caller only gets false.
    if (sd_bus_error_is_set(&error)) ADD_FAILURE() << method << ": " << error.message;
    sd_bus_error_free(&error);
    sd_bus_message_unref(reply);
    sd_bus_message_unref(call);
    return ok;
}

// Asks the bus daemon itself, which answers whether or not the named service is there. A failed
// question counts as no owner.
bool NameHasOwner(const std::string& address, const char* name) {
    Client client(address);
    if (client.get() == nullptr) return false;
    sd_bus_message* reply = nullptr;
    int owned = 0;
    const bool ok = sd_bus_call_method(client.get(), "org.freedesktop.DBus",
                                       "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                       "NameHasOwner", nullptr, &reply, "s", name) >= 0 &&
                    sd_bus_message_read(reply, "b", &owned) >= 0;
    sd_bus_message_unref(reply);
    return ok && owned != 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& env, int stdoutFd) {
    // Copies, because execve wants writable pointers. All of this is built before fork, as
    // allocating memory in the child could deadlock on a lock that another thread held.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = env;
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> environmentPointers = Pointers(environment);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ < 0) ADD_FAILURE() << "fork failed";
    if (pid_ == 0) {
        // Only async-signal-safe calls between fork and exec.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would come; the changed
        // parent id reveals that.
        if (getppid() != parent) _exit(127);
        const int quiet = open("/dev/null", O_WRONLY);
        // dup2 clears the close-on-exec flag on the copy, so the child keeps its stdout while the
        // pipe's original descriptors close at execve.
        dup2(stdoutFd != -1 ? stdoutFd : quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        execve(argumentPointers[0], argumentPointers.data(), environmentPointers.data());
        // Reached only when execve failed. _exit skips the exit handlers and buffers copied from
        // the test program.
        _exit(127);
    }
}

// Asks the child to end, and kills it if it is still running after 5 s. Either way it is reaped,
// so no zombie stays behind.
ChildProcess::~ChildProcess() {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process the user may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + kStopBound;
    // With WNOHANG, 0 means the child still runs; once it has ended, this same call reaps it.
    while (waitpid(pid_, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

PrivateBus::PrivateBus() {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe failed";
        return;
    }
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        environment.emplace_back(*variable);
    }
    processes_.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{"/usr/bin/dbus-daemon", "--session", "--nofork", "--nopidfile",
                                 "--print-address=1"},
        environment, pipeFds[1]));
    // The daemon must hold the only write end: if it dies early, ReadLine then sees the end of the
    // pipe at once and does not wait out its 20 s.
    close(pipeFds[1]);
    address_ = ReadLine(pipeFds[0], kStartBound);
    close(pipeFds[0]);
    EXPECT_FALSE(address_.empty()) << "dbus-daemon gave no address";
}

// Stops the children in the reverse order of their start, so the mock goes before the daemon it is
// connected to.
PrivateBus::~PrivateBus() {
    while (!processes_.empty()) processes_.pop_back();
}

// Returns true once the mock owns the login manager's name on the bus, since calls sent earlier
// would find nobody there.
bool PrivateBus::startLoginManager() {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        // Drops inherited bus settings, which would otherwise stand beside the addresses added
        // below as duplicates and might be the ones found.
        if (text.rfind("DBUS_", 0) != 0) environment.push_back(text);
    }
    // Both addresses name the private bus, so the mock can reach no other.
    environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + address_);
    environment.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + address_);
    processes_.push_back(std::make_unique<ChildProcess>(
        std::vector<std::string>{kPython, "-m", "dbusmock", "--session", "--template", "logind"},
        environment));
    const auto deadline = Clock::now() + kStartBound;
    while (!NameHasOwner(address_, kManagerName)) {
        // Covers a mock that never came up, for example because the dbusmock module is not
        // installed.
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool PrivateBus::addManagerMethod(const std::string& name, const std::string& inSignature,
                                  const std::string& code) {
    return CallMock(address_, "AddMethod", [&](sd_bus_message* call) {
        // The five strings are the interface, the method's name, its input and output signatures
        // and the Python code that the mock runs on each call.
        return sd_bus_message_append(call, "sssss", kManagerInterface, name.c_str(),
                                     inSignature.c_str(), "", code.c_str());
    });
}

bool PrivateBus::emitPrepareForSleep(bool sleeping) {
    return CallMock(address_, "EmitSignal", [&](sd_bus_message* call) {
        // The array of variants is spelled out as its length 1, the type "b" of its one element,
        // and the value.
        return sd_bus_message_append(call, "sssav", kManagerInterface, "PrepareForSleep", "b", 1,
                                     "b", sleeping ? 1 : 0);
    });
}

int PrivateBus::suspendCalls() {
    // Stays -1 when the mock could not be asked, which keeps a failed question apart from 0 calls.
    int count = -1;
    CallMock(
        address_, "GetMethodCalls",
        [](sd_bus_message* call) { return sd_bus_message_append(call, "s", "Suspend"); }, &count);
    return count;
}

}  // namespace qhn::power::test
