/*
 * start() binds the socket and launches one thread running serve(), which polls a wake pipe, the
 * listener and the connected clients. Bytes from a client collect in its input until a newline;
 * runControlCommand() answers the line, queueReply() adds the reply to output, and writeTo() sends
 * as much as the socket takes. While the thread runs, clients_ belongs to it alone and has no
 * lock; stop() touches it only after writing to the wake pipe and joining.
 */
#include "control_socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "control_commands.h"

namespace qhn::device_sim {
namespace {

// Setting -1 turns a second close into a no-op, where closing the old number again could hit a
// descriptor opened since.
void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

ControlSocket::~ControlSocket() { stop(); }

bool ControlSocket::start(const std::string& path) {
    sockaddr_un address{};
    // A path exactly as long as sun_path is refused too, because the terminating NUL copied below
    // needs a byte.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "QHN5876: control socket path is empty or too long: %s\n",
                     path.c_str());
        return false;
    }
    struct stat existing {};
    // lstat does not follow a symbolic link, so a link here counts as not a socket and start()
    // fails.
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISSOCK(existing.st_mode)) {
            std::fprintf(stderr, "QHN5876: %s exists and is not a socket\n", path.c_str());
            return false;
        }
        ::unlink(path.c_str());
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The socket's own mode becomes the file's at bind: no moment in which others may connect.
    if (listener_ < 0 || ::pipe2(wakePipe_, O_CLOEXEC) != 0 ||
        ::fchmod(listener_, S_IRUSR | S_IWUSR) != 0 ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, SOMAXCONN) != 0) {
        // Printed before the closes, which may overwrite errno. Whichever step failed, descriptors
        // not yet opened are still -1 and are skipped.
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
    for (Client& client : clients_) closeFd(client.fd);
    clients_.clear();
    closeFd(listener_);
    closeFd(wakePipe_[0]);
    closeFd(wakePipe_[1]);
    ::unlink(path_.c_str());
}

void ControlSocket::serve() {
    std::vector<pollfd> fds;
    while (true) {
        // Slots 0 and 1: the wake pipe and the listener (not polled while every place is
        // taken); then one slot per client, which is read only once it has taken its replies.
        fds.assign({{wakePipe_[0], POLLIN, 0},
                    {clients_.size() < kMaxClients ? listener_ : -1, POLLIN, 0}});
        for (const Client& client : clients_) {
            fds.push_back(
                {client.fd, static_cast<short>(client.output.empty() ? POLLIN : POLLOUT), 0});
        }
        const int ready = ::poll(fds.data(), fds.size(), pollTimeoutMs(Clock::now()));
        // After an interrupted poll the round still runs, with no events, so that deadlines are
        // checked.
        if (ready < 0 && errno != EINTR) return;
        if (fds[0].revents != 0) return;

        const Clock::time_point now = Clock::now();
        std::vector<Client> kept;
        kept.reserve(clients_.size());
        for (std::size_t i = 0; i < clients_.size(); ++i) {
            Client& client = clients_[i];
            // Client i sits in slot i + 2, which holds because clients_ keeps its size and order
            // between the filling of fds and this loop; new connections are accepted after it.
            const short events = ready > 0 ? fds[i + 2].revents : 0;
            bool keep = true;
            if ((events & POLLOUT) != 0) {
                keep = writeTo(client);
            } else if ((events & (POLLIN | POLLHUP | POLLERR)) != 0) {
                keep = readFrom(client) && writeTo(client);
            }
            const bool late =
                client.output.empty() ? now >= client.lineDeadline : now >= client.replyDeadline;
            if (keep && !late) {
                kept.push_back(std::move(client));
            } else {
                closeFd(client.fd);
            }
        }
        clients_ = std::move(kept);
        if (ready > 0 && (fds[1].revents & POLLIN) != 0) acceptClients();
    }
}

void ControlSocket::acceptClients() {
    while (clients_.size() < kMaxClients) {
        const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        Client client;
        client.fd = fd;
        client.lineDeadline = Clock::now() + deadlines_.line;
        clients_.push_back(std::move(client));
    }
}

bool ControlSocket::readFrom(Client& client) {
    char chunk[256];
    // One recv of up to 256 bytes per round gives the other clients their turn; poll reports any
    // remaining bytes again.
    const ssize_t n = ::recv(client.fd, chunk, sizeof chunk, 0);
    if (n < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
    if (n == 0) return false;
    for (ssize_t i = 0; i < n; ++i) {
        const char c = chunk[i];
        if (c == '\n') {
            if (!client.input.empty() && client.input.back() == '\r') client.input.pop_back();
            queueReply(client,
                       client.skipping ? "error line too long" : runControlCommand(client.input));
            client.input.clear();
            client.skipping = false;
        } else if (!client.skipping) {
            client.input += c;
            // The 513th byte without a newline starts the skipping. The error is queued when the
            // newline arrives, so an overlong line still gets exactly one reply.
            if (client.input.size() > kMaxLineBytes) {
                client.input.clear();
                client.skipping = true;
            }
        }
    }
    return true;
}

void ControlSocket::queueReply(Client& client, const std::string& reply) {
    const Clock::time_point now = Clock::now();
    // The deadline runs from the first waiting reply, so three lines in one chunk share a single
    // limit, 5000 ms by default, and partial sends do not extend it.
    if (client.output.empty()) client.replyDeadline = now + deadlines_.reply;
    client.output += reply;
    client.output += '\n';
    client.lineDeadline = now + deadlines_.line;
}

bool ControlSocket::writeTo(Client& client) {
    while (!client.output.empty()) {
        // MSG_NOSIGNAL makes a send to a closed connection fail with EPIPE; without it SIGPIPE
        // would by default end the whole host process.
        const ssize_t n =
            ::send(client.fd, client.output.data(), client.output.size(), MSG_NOSIGNAL);
        if (n < 0) return errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK;
        client.output.erase(0, static_cast<std::size_t>(n));
    }
    return true;
}

int ControlSocket::pollTimeoutMs(Clock::time_point now) const {
    if (clients_.empty()) return -1;
    Clock::time_point next = Clock::time_point::max();
    for (const Client& client : clients_) {
        next = std::min(next, client.output.empty() ? client.lineDeadline : client.replyDeadline);
    }
    if (next <= now) return 0;
    // Rounding up keeps the loop from spinning: with 0.4 ms left, rounding down would give 0 and
    // poll would return at once, over and over, until the deadline.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
    return static_cast<int>(std::min<decltype(wait)>(wait, INT_MAX));
}

}  // namespace qhn::device_sim
