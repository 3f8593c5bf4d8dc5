// The control protocol a person's tool speaks to a running stand-in, and its socket.

#include "control_commands.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "control_socket.h"
#include "device_control/qhn5876.h"
#include "device_control/qhn5876_sim_control.h"

namespace qhn::device_sim {
namespace {

// Runs commands inside the test process, against the library's one simulated device. That device
// outlives a test, so it is reset both before and after: faults, texts and settings left by one
// test would otherwise reach the next. Connect() follows the reset because the tests go on to call
// device functions.
class ControlCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QHN5876Sim_Reset();
        ASSERT_EQ(Connect(), 1);
    }
    void TearDown() override { QHN5876Sim_Reset(); }
};

// The return code is dropped, so a key that leaves value unwritten reads as 0. The expectations in
// these tests therefore use values other than 0, such as 9100, 8 and 12600.
int32_t state(const char* key) {
    int32_t value = 0;
    QHN5876Sim_GetState(key, &value);
    return value;
}

TEST_F(ControlCommandsTest, CommandsChangeTheSimulatedDevice) {
    EXPECT_EQ(runControlCommand("set SupplyVoltage 9100"), "ok");
    EXPECT_EQ(state("SupplyVoltage"), 9100);
    EXPECT_EQ(runControlCommand("get SupplyVoltage"), "ok 9100");
    // Both spaces after the key are taken as separator, while the spaces inside and at the end
    // belong to the text. The trailing one must come back in the reply.
    EXPECT_EQ(runControlCommand("set-text 3GAPN  fleet apn "), "ok");
    EXPECT_EQ(runControlCommand("get-text 3GAPN"), "ok fleet apn ");

    // A count of 1 uses itself up: the first call fails and the second succeeds. The call counter
    // includes the failed one, hence 2 below.
    EXPECT_EQ(runControlCommand("fail GetMCUVersion 1"), "ok");
    int32_t version = 0;
    EXPECT_NE(GetMCUVersion(&version), 1);
    EXPECT_EQ(GetMCUVersion(&version), 1);
    EXPECT_EQ(runControlCommand("count GetMCUVersion"), "ok 2");

    // The star stands for every function. It has to be switched off again here, or
    // SetPanelBrightness below would fail as well.
    EXPECT_EQ(runControlCommand("fail-always * on"), "ok");
    EXPECT_NE(GetMCUVersion(&version), 1);
    EXPECT_EQ(runControlCommand("fail-always * off"), "ok");

    // The new brightness is not saved to flash, so the power cycle drops the 2 and brings back 8.
    ASSERT_EQ(SetPanelBrightness(2), 1);
    EXPECT_EQ(runControlCommand("power-cycle"), "ok");
    EXPECT_EQ(state("PanelBrightness"), 8);

    EXPECT_EQ(runControlCommand("reachable off"), "ok");
    EXPECT_NE(GetMCUVersion(&version), 1);
    EXPECT_EQ(runControlCommand("reachable on"), "ok");
}

struct Refused {
    const char* line;
    const char* reply;
};

// Replies separate a missing or surplus argument (usage) from one that is present but
// unacceptable. A text read of the integer key MCUVersion counts as an unknown key, and
// 99999999999 is refused because it does not fit 32 bits.
TEST_F(ControlCommandsTest, MalformedCommandsAreRefusedAndChangeNothing) {
    const Refused cases[] = {
        {"", "error empty command"},
        {"reboot", "error unknown command (try help)"},
        {"alarm", "error usage"},
        {"alarm 256", "error value must be 0-255"},
        {"alarm -1", "error value must be 0-255"},
        {"battery 1x", "error value must be 0-255"},
        {"fail GetMCUVersion", "error usage"},
        {"fail GetMCUVersion -3", "error expected <function|*> <count>"},
        {"fail Get/MCU 1", "error expected <function|*> <count>"},
        {"latency * 60001", "error expected <function|*> <0-60000>"},
        {"set SupplyVoltage 99999999999", "error expected <key> <int>"},
        {"set NoSuchKey 1", "error unknown key"},
        {"get-text MCUVersion", "error unknown key"},
        {"drift maybe", "error expected on or off"},
        {"key now", "error usage"},
    };
    for (const Refused& c : cases) EXPECT_EQ(runControlCommand(c.line), c.reply) << c.line;
    // 12600 is the value after a reset, so neither refused set line got through.
    EXPECT_EQ(state("SupplyVoltage"), 12600);
    int32_t version = 0;
    // Succeeds only if none of the refused fail lines armed a fault.
    EXPECT_EQ(GetMCUVersion(&version), 1);
}

// Atomic, so that the callback may run on another thread than the test. The start value -1 lies
// outside uint8_t and so cannot be mistaken for a delivered alarm.
std::atomic<int32_t> lastAlarm{-1};
void onAlarm(uint8_t alarms) { lastAlarm = alarms; }

TEST_F(ControlCommandsTest, EventsReachTheRegisteredCallback) {
    RegisterSystemAlarmCallBackFunction(onAlarm);
    EXPECT_EQ(runControlCommand("alarm 5"), "ok");
    // The ok reply does not mean that the callback has run; reading lastAlarm without this wait
    // would be a race.
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(lastAlarm.load(), 5);
}

// Tab, carriage return and newline get their short escapes, other control bytes become \x with two
// upper-case hex digits. A backslash is doubled, so that text containing one cannot be confused
// with an escape. The two bytes of the UTF-8 letter at the end pass unchanged.
TEST_F(ControlCommandsTest, GetTextEscapesWhatWouldReachTheTerminalRaw) {
    ASSERT_EQ(QHN5876Sim_SetText("MachineName", "a\x1b[2Jb\\c\td\r\ne\x7f\xc3\xa9"), 1);
    EXPECT_EQ(runControlCommand("get-text MachineName"),
              "ok a\\x1B[2Jb\\\\c\\td\\r\\ne\\x7F\xc3\xa9");
}

TEST_F(ControlCommandsTest, ClearFaultsTakesBackEveryInjectedFault) {
    // One fault of each kind, named and wildcard. The counts 5 and 3 are still unspent when the
    // checks below start, so their success comes from clear-faults and not from the counts running
    // out.
    for (const char* line : {"fail GetMCUVersion 5", "fail-always GetWWANStatus on", "fail * 3",
                             "latency * 60000", "reachable off"}) {
        ASSERT_EQ(runControlCommand(line), "ok") << line;
    }
    EXPECT_EQ(runControlCommand("clear-faults"), "ok");
    int32_t version = 0;
    EXPECT_EQ(GetMCUVersion(&version), 1);
    int32_t status[2] = {};
    EXPECT_EQ(GetWWANStatus(&status[0], &status[1]), 1);
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(GetMCUVersion(&version), 1);
    // A minute's latency left would show far beyond this generous bound.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(10))
        << "no latency left";
}

// A client of the control socket.
class Client {
  public:
    // A constructor cannot use gtest's ASSERT macros, as they return from the function. The
    // outcome is kept in connected_ instead, for the test to check.
    explicit Client(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Generous: a reply that is late by this much is a fault, not a slow machine.
        const timeval timeout{10, 0};
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
        // Zeroed first: the copy below stops one byte short of the array, so the path is always
        // terminated.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(fd_); }
    bool connected() const { return connected_; }

    // Returns void because ASSERT_EQ needs that. MSG_NOSIGNAL turns writing to a closed connection
    // into an error; the default SIGPIPE would end the whole test program.
    void send(const std::string& text) {
        ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(text.size()));
    }
    // The next reply line without its end; "<closed>" when the server closed the connection
    // first, "<timeout>" when nothing came in time.
    std::string replyLine() {
        // Read one byte at a time, so nothing beyond the newline is consumed and the next call
        // starts at the next reply. A line cut off by a close or a timeout is dropped in favour of
        // the marker.
        std::string line;
        char c = 0;
        while (true) {
            const ssize_t n = ::recv(fd_, &c, 1, 0);
            // Closed with bytes of ours still unread there, the connection reads as reset.
            if (n == 0 || (n < 0 && errno == ECONNRESET)) return "<closed>";
            if (n < 0) return "<timeout>";
            if (c == '\n') return line;
            line += c;
        }
    }
    // Sends as much as the socket takes without waiting; how much that was.
    std::size_t sendUntilFull(const std::string& text) {
        // Offers the text again and again until the kernel takes no more. After a partial send the
        // text starts over from its beginning, so whole lines are not guaranteed. A closed
        // connection ends the loop in the same way as a full buffer.
        std::size_t sent = 0;
        while (true) {
            const ssize_t n = ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n <= 0) return sent;
            sent += static_cast<std::size_t>(n);
        }
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

// Adds a fresh directory for each test, so that socket paths do not collide between tests or
// parallel runs. Nothing exists at path_ until a test puts it there.
class ControlSocketTest : public ControlCommandsTest {
  protected:
    void SetUp() override {
        ControlCommandsTest::SetUp();
        // Must be a writable array: mkdtemp replaces the X characters in place with the name it
        // picked.
        char pattern[] = "/tmp/qhn5876-ctl-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        directory_ = pattern;
        path_ = directory_ + "/control";
    }
    void TearDown() override {
        std::filesystem::remove_all(directory_);
        ControlCommandsTest::TearDown();
    }

    std::string directory_;
    std::string path_;
};

TEST_F(ControlSocketTest, AnswersEachLineAndCleansUp) {
    {
        // Lives in an inner block so that its destructor runs before the last check, which expects
        // the socket file to be gone without a call to stop().
        ControlSocket socket;
        ASSERT_TRUE(socket.start(path_));
        struct stat info {};
        ASSERT_EQ(::stat(path_.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "only its owner may send commands";

        Client client(path_);
        ASSERT_TRUE(client.connected());
        // Two commands in one send must give two replies in order. The carriage return before the
        // first newline is not part of the value.
        client.send("set AudioVolume 3\r\nget AudioVolume\n");
        EXPECT_EQ(client.replyLine(), "ok");
        EXPECT_EQ(client.replyLine(), "ok 3");
        // The overlong line gets a single error, and its remainder is skipped up to the newline.
        // The command behind it must still be answered, with the 3 set above.
        client.send(std::string(ControlSocket::kMaxLineBytes + 100, 'x') + "\nget AudioVolume\n");
        EXPECT_EQ(client.replyLine(), "error line too long");
        EXPECT_EQ(client.replyLine(), "ok 3") << "the next line is read again";
    }
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(ControlSocketTest, StopsWhileAClientStaysConnected) {
    ControlSocket socket;
    ASSERT_TRUE(socket.start(path_));
    Client idle(path_);
    ASSERT_TRUE(idle.connected());
    // The full round trip proves that the server has taken up this connection, so stop() really
    // meets a client in service.
    idle.send("get AudioVolume\n");
    EXPECT_EQ(idle.replyLine(), "ok 5");
    socket.stop();
    EXPECT_FALSE(std::filesystem::exists(path_));
}

// Stops within a generous bound or fails the test, instead of hanging it.
void expectStopsPromptly(ControlSocket& socket) {
    auto stopped = std::async(std::launch::async, [&socket] { socket.stop(); });
    EXPECT_EQ(stopped.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "stop waited on a client";
}

TEST_F(ControlSocketTest, AClientThatNeverReadsHoldsUpNoOne) {
    ControlSocket socket;
    ASSERT_TRUE(socket.start(path_));
    Client flooder(path_);
    ASSERT_TRUE(flooder.connected());
    // 16 bytes a command, so 16000 bytes for each pass of the text.
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += "get AudioVolume\n";
    // Its replies fill its receive buffer; it goes on sending until the server stops reading.
    std::size_t sent = 0;
    // Ends after 200 rounds or 4 MiB, whichever comes first, so a server that never stops reading
    // cannot keep the test here. The pause lets the server read and answer between rounds.
    for (int round = 0; round < 200 && sent < 4 * 1024 * 1024; ++round) {
        sent += flooder.sendUntilFull(lines);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    Client other(path_);
    ASSERT_TRUE(other.connected());
    other.send("get AudioVolume\n");
    EXPECT_EQ(other.replyLine(), "ok 5");
    // The flooder is still connected with its replies unread, which is the state stop() has to
    // cope with.
    expectStopsPromptly(socket);
}

TEST_F(ControlSocketTest, SilentAndSlowClientsKeepNoPlace) {
    // A deadline for a whole line: a byte now and then does not hold the connection.
    ControlSocket socket({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    ASSERT_TRUE(socket.start(path_));
    Client silent(path_);
    Client slow(path_);
    ASSERT_TRUE(silent.connected() && slow.connected());
    // No check of connected() is needed: the reply itself shows that the connection was made.
    Client prompt(path_);
    prompt.send("get AudioVolume\n");
    EXPECT_EQ(prompt.replyLine(), "ok 5") << "served beside the silent one";
    for (const char c : std::string("get AudioVolume")) {
        slow.sendUntilFull(std::string(1, c));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    slow.sendUntilFull("\n");
    EXPECT_EQ(slow.replyLine(), "<closed>");
    // The client would wait 10 seconds before giving up, so this marker means that the server
    // ended the connection itself.
    EXPECT_EQ(silent.replyLine(), "<closed>");
    expectStopsPromptly(socket);
}

TEST_F(ControlSocketTest, ServesManyClientsConnectingAtOnce) {
    ControlSocket socket;
    ASSERT_TRUE(socket.start(path_));
    // Held by pointer, so that the growing vector moves pointers and not Clients, whose destructor
    // closes the descriptor.
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < 300; ++i) {
        clients.push_back(std::make_unique<Client>(path_));
        ASSERT_TRUE(clients.back()->connected()) << "client " << i << " refused";
    }
    // Requests go out only after all 300 are connected, so the server faces them together rather
    // than one after another.
    for (auto& client : clients) client->send("get AudioVolume\n");
    int answered = 0;
    for (auto& client : clients) {
        answered += client->replyLine() == "ok 5" ? 1 : 0;
        client.reset();  // as the tool does: one answer, then gone
    }
    EXPECT_EQ(answered, 300);
}

TEST_F(ControlSocketTest, RefusesAPathThatIsNotASocket) {
    {
        // An ordinary file in the way: start() must refuse it and not clear it away as it might an
        // old socket.
        std::FILE* file = std::fopen(path_.c_str(), "w");
        std::fclose(file);
    }
    ControlSocket socket;
    EXPECT_FALSE(socket.start(path_));
    EXPECT_TRUE(std::filesystem::exists(path_)) << "an ordinary file is left alone";
    // Longer than sun_path, which holds 108 bytes on Linux. Cutting the path short would bind a
    // socket under another name.
    EXPECT_FALSE(socket.start(std::string(200, 'p')));
}

struct ToolRun {
    int status;
    std::string output;
};

// Runs the tool through the shell, which splits the arguments into words. Input is passed as a
// here-document with a quoted end mark, so the shell expands nothing in it; it must end in a
// newline, or the end mark would not stand on a line of its own. Only standard output is
// collected.
ToolRun runTool(const std::string& arguments, const std::string& input = "") {
    const std::string command = std::string(QHN_DEVICE_CTL_PATH) + " " + arguments +
                                (input.empty() ? "" : " <<'EOF'\n" + input + "EOF\n");
    ToolRun run{-1, ""};
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) run.output += chunk;
    // pclose waits for the shell and returns a wait status, not the exit code. Death by a signal
    // is reported as -1, the same as a failed popen.
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(ControlSocketTest, ToolSendsCommandsAndReportsTheOutcome) {
    ControlSocket socket;
    ASSERT_TRUE(socket.start(path_));
    const std::string target = "--socket " + path_ + " ";
    struct Case {
        std::string arguments;
        int status;
        std::string output;
    };
    // Order matters: the second case reads the name stored by the first. The shell hands over Bus
    // and 17 as two words, which the tool has to join with a space. A refused command prints its
    // reply on standard output, while an absent socket leaves that empty; both end with status 1.
    const Case cases[] = {
        {target + "set-text MachineName Bus 17", 0, "ok\n"},
        {target + "get-text MachineName", 0, "ok Bus 17\n"},
        {target + "alarm 300", 1, "error value must be 0-255\n"},
        {"--socket " + directory_ + "/absent key", 1, ""},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.arguments + " 2>/dev/null");
        EXPECT_EQ(run.status, c.status) << c.arguments;
        EXPECT_EQ(run.output, c.output) << c.arguments;
    }
    // Without a command among its arguments the tool takes commands from standard input and prints
    // one reply for each.
    const ToolRun lines = runTool(target, "set AudioVolume 2\nget AudioVolume\nwhat\n");
    EXPECT_EQ(lines.output, "ok\nok 2\nerror unknown command (try help)\n");
    EXPECT_EQ(lines.status, 1) << "one reply was not ok";
}

}  // namespace
}  // namespace qhn::device_sim
