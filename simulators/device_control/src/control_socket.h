#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

namespace qhn::device_sim {

// Listens on a local (Unix-domain) socket for lines of the control protocol and answers each
// with one line. Clients are served side by side by one thread that never blocks on any of
// them: a client has a deadline for each whole line and one for taking its replies, and is
// dropped when it misses either. A line longer than kMaxLineBytes is refused and skipped up to
// its end. Stopping never waits on a client.
class ControlSocket {
  public:
    static constexpr std::size_t kMaxLineBytes = 512;
    // Clients served at once; further connections wait in the listen queue for a free place.
    static constexpr std::size_t kMaxClients = 128;

    struct Deadlines {
        // From a connection, or from its previous line, to the end of its next line.
        std::chrono::milliseconds line{30000};
        // From a reply to the client having taken it.
        std::chrono::milliseconds reply{5000};
    };

    ControlSocket() = default;
    explicit ControlSocket(Deadlines deadlines) : deadlines_(deadlines) {}
    ControlSocket(const ControlSocket&) = delete;
    ControlSocket& operator=(const ControlSocket&) = delete;
    ~ControlSocket();

    // Binds path (replacing a stale socket there), readable and writable by its owner only from
    // the start, and starts the listener thread. False, with the reason on standard error, when
    // that fails.
    bool start(const std::string& path);
    // Ends the thread, drops every client and removes the socket file.
    void stop();

  private:
    using Clock = std::chrono::steady_clock;
    struct Client {
        int fd = -1;
        std::string input;      // the line being received
        bool skipping = false;  // inside a line that was too long
        std::string output;     // replies not yet taken
        Clock::time_point lineDeadline;
        Clock::time_point replyDeadline;  // while output is not empty
    };

    void serve();
    void acceptClients();
    // Reads what the client sent and answers its complete lines. False: drop the client.
    bool readFrom(Client& client);
    // Sends what the client can take now. False: drop the client.
    static bool writeTo(Client& client);
    // Queues one reply line and gives the client a new deadline for its next line.
    void queueReply(Client& client, const std::string& reply);
    int pollTimeoutMs(Clock::time_point now) const;

    Deadlines deadlines_;
    std::string path_;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::vector<Client> clients_;
    std::thread thread_;
};

// Started when the library is loaded if QHN5876_CONTROL_SOCKET names a path; stopped when
// it is unloaded.
constexpr const char* kControlSocketVariable = "QHN5876_CONTROL_SOCKET";

}  // namespace qhn::device_sim
