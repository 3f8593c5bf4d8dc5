#include "control_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "control_commands.h"

namespace qhn::device_sim {
namespace {

// A client that sends nothing for this long is dropped so that others get their turn.
constexpr int kClientIdleMs = 30000;

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool sendAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

ControlSocket::~ControlSocket() { stop(); }

bool ControlSocket::start(const std::string& path) {
    sockaddr_un address{};
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "QHN5876: control socket path is empty or too long: %s\n",
                     path.c_str());
        return false;
    }
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            std::fprintf(stderr, "QHN5876: %s exists and is not a socket\n", path.c_str());
            return false;
        }
        ::unlink(path.c_str());
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0 ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.c_str(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener_, 4) != 0) {
        std::fprintf(stderr, "QHN5876: cannot listen on %s: %s\n", path.c_str(),
                     std::strerror(errno));
        closeFd(listener_);
        closeFd(wakePipe_[0]);
        closeFd(wakePipe_[1]);
        return false;
    }
    path_ = path;
    thread_ = std::thread(&ControlSocket::serve, this);
    return true;
}

void ControlSocket::stop() {
    if (!thread_.joinable()) return;
    const char wake = 'q';
    while (::write(wakePipe_[1], &wake, 1) < 0 && errno == EINTR) {
    }
    thread_.join();
    closeFd(listener_);
    closeFd(wakePipe_[0]);
    closeFd(wakePipe_[1]);
    ::unlink(path_.c_str());
}

void ControlSocket::serve() {
    while (true) {
        pollfd fds[2] = {{wakePipe_[0], POLLIN, 0}, {listener_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[0].revents != 0) return;
        if ((fds[1].revents & POLLIN) == 0) continue;
        int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        serveClient(client);
        closeFd(client);
    }
}

void ControlSocket::serveClient(int client) {
    std::string line;
    bool skipping = false;  // inside a line that was too long
    char chunk[256];
    while (true) {
        pollfd fds[2] = {{wakePipe_[0], POLLIN, 0}, {client, POLLIN, 0}};
        const int ready = ::poll(fds, 2, kClientIdleMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0 || fds[0].revents != 0) return;
        const ssize_t n = ::recv(client, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = chunk[i];
            if (c == '\n') {
                if (!line.empty() && line.back() == '\r') line.pop_back();
                const std::string reply =
                    skipping ? "error line too long" : runControlCommand(line);
                if (!sendAll(client, reply + "\n")) return;
                line.clear();
                skipping = false;
            } else if (!skipping) {
                line += c;
                if (line.size() > kMaxLineBytes) {
                    line.clear();
                    skipping = true;
                }
            }
        }
    }
}

}  // namespace qhn::device_sim
