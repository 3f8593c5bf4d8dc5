#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace qhn::device_sim {

// Listens on a local (Unix-domain) socket for lines of the control protocol and answers each
// with one line. Clients are served one after another; a line longer than kMaxLineBytes is
// refused and skipped up to its end.
class ControlSocket {
  public:
    static constexpr size_t kMaxLineBytes = 512;

    ~ControlSocket();

    // Binds path (replacing a stale socket there) and starts the listener thread.
    // False, with the reason on standard error, when that fails.
    bool start(const std::string& path);
    // Ends the thread and removes the socket file.
    void stop();

  private:
    void serve();
    void serveClient(int client);

    std::string path_;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    std::thread thread_;
};

// Started when the library is loaded if QHN5876_CONTROL_SOCKET names a path; stopped when
// it is unloaded.
constexpr const char* kControlSocketVariable = "QHN5876_CONTROL_SOCKET";

}  // namespace qhn::device_sim
