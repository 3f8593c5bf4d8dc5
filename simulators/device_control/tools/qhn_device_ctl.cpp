// qhn-device-ctl: sends control commands to a running QHN5876 stand-in over its local socket,
// so that a person can fire key, alarm and battery events and faults into a device utility.
//
//   qhn-device-ctl [--socket PATH] COMMAND [ARG...]   one command, its reply on standard output
//   qhn-device-ctl [--socket PATH]                    one command per line from standard input
//
// The socket path defaults to $QHN5876_CONTROL_SOCKET. Exit status 0 when every reply is "ok".

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "process/standard_options.h"

namespace {

const char* const kUsage =
    "usage: qhn-device-ctl [--socket PATH] [COMMAND [ARG...]]\n"
    "commands: key | alarm <bits> | battery <code> | fail <function|*> <count> |\n"
    "  fail-always <function|*> on|off | latency <function|*> <ms> | set <key> <int> |\n"
    "  get <key> | set-text <key> <text> | get-text <key> | count <function|*> |\n"
    "  drift on|off | reachable on|off | power-cycle | help\n"
    "The socket path defaults to $QHN5876_CONTROL_SOCKET.\n";

void printUsage(std::FILE* out) { std::fputs(kUsage, out); }

int connectTo(const std::string& path) {
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "qhn-device-ctl: socket path too long\n");
        return -1;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        std::fprintf(stderr, "qhn-device-ctl: cannot connect to %s: %s\n", path.c_str(),
                     std::strerror(errno));
        if (fd >= 0) ::close(fd);
        return -1;
    }
    return fd;
}

// Sends one line and returns the reply line, or an empty string when the stand-in went away.
std::string exchange(int fd, const std::string& line) {
    const std::string request = line + "\n";
    size_t sent = 0;
    while (sent < request.size()) {
        const ssize_t n = ::send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        sent += static_cast<size_t>(n);
    }
    std::string reply;
    char c = 0;
    while (true) {
        const ssize_t n = ::recv(fd, &c, 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        if (c == '\n') return reply;
        reply += c;
    }
}

bool run(int fd, const std::string& line) {
    const std::string reply = exchange(fd, line);
    if (reply.empty()) {
        std::fprintf(stderr, "qhn-device-ctl: no reply from the stand-in\n");
        return false;
    }
    std::cout << reply << std::endl;
    return reply.rfind("ok", 0) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto answered =
            qhn::process::answerStandardOption(argc, argv, "qhn-device-ctl", printUsage)) {
        return *answered;
    }
    const char* fromEnvironment = std::getenv("QHN5876_CONTROL_SOCKET");
    std::string path = fromEnvironment != nullptr ? fromEnvironment : "";
    int first = 1;
    if (argc > 2 && std::string(argv[1]) == "--socket") {
        path = argv[2];
        first = 3;
    }
    if (path.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const int fd = connectTo(path);
    if (fd < 0) return 1;
    bool allOk = true;
    if (first < argc) {
        std::string line = argv[first];
        for (int i = first + 1; i < argc; ++i) line += std::string(" ") + argv[i];
        allOk = run(fd, line);
    } else {
        for (std::string line; std::getline(std::cin, line);) {
            if (line.empty()) continue;
            if (!run(fd, line)) allOk = false;
        }
    }
    ::close(fd);
    return allOk ? 0 : 1;
}
