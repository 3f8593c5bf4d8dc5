// The control protocol a person's tool speaks to a running stand-in, and its socket.

#include "control_commands.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "control_socket.h"
#include "device_control/qhn5876.h"
#include "device_control/qhn5876_sim_control.h"

namespace qhn::device_sim {
namespace {

class ControlCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        QHN5876Sim_Reset();
        ASSERT_EQ(Connect(), 1);
    }
    void TearDown() override { QHN5876Sim_Reset(); }
};

int32_t state(const char* key) {
    int32_t value = 0;
    QHN5876Sim_GetState(key, &value);
    return value;
}

TEST_F(ControlCommandsTest, CommandsChangeTheSimulatedDevice) {
    EXPECT_EQ(runControlCommand("set SupplyVoltage 9100"), "ok");
    EXPECT_EQ(state("SupplyVoltage"), 9100);
    EXPECT_EQ(runControlCommand("get SupplyVoltage"), "ok 9100");
    EXPECT_EQ(runControlCommand("set-text 3GAPN  fleet apn "), "ok");
    EXPECT_EQ(runControlCommand("get-text 3GAPN"), "ok fleet apn ");

    EXPECT_EQ(runControlCommand("fail GetMCUVersion 1"), "ok");
    int32_t version = 0;
    EXPECT_NE(GetMCUVersion(&version), 1);
    EXPECT_EQ(GetMCUVersion(&version), 1);
    EXPECT_EQ(runControlCommand("count GetMCUVersion"), "ok 2");

    EXPECT_EQ(runControlCommand("fail-always * on"), "ok");
    EXPECT_NE(GetMCUVersion(&version), 1);
    EXPECT_EQ(runControlCommand("fail-always * off"), "ok");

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
    EXPECT_EQ(state("SupplyVoltage"), 12600);
    int32_t version = 0;
    EXPECT_EQ(GetMCUVersion(&version), 1);
}

std::atomic<int32_t> lastAlarm{-1};
void onAlarm(uint8_t alarms) { lastAlarm = alarms; }

TEST_F(ControlCommandsTest, EventsReachTheRegisteredCallback) {
    RegisterSystemAlarmCallBackFunction(onAlarm);
    EXPECT_EQ(runControlCommand("alarm 5"), "ok");
    QHN5876Sim_WaitCallbacksDelivered();
    EXPECT_EQ(lastAlarm.load(), 5);
}

// A client of the control socket.
class Client {
  public:
    explicit Client(const std::string& path) {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Client() { ::close(fd_); }
    bool connected() const { return connected_; }

    void send(const std::string& text) {
        ASSERT_EQ(::send(fd_, text.data(), text.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(text.size()));
    }
    std::string replyLine() {
        std::string line;
        char c = 0;
        while (::recv(fd_, &c, 1, 0) == 1 && c != '\n') line += c;
        return line;
    }

  private:
    int fd_ = -1;
    bool connected_ = false;
};

class ControlSocketTest : public ControlCommandsTest {
  protected:
    void SetUp() override {
        ControlCommandsTest::SetUp();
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
        ControlSocket socket;
        ASSERT_TRUE(socket.start(path_));
        struct stat info {};
        ASSERT_EQ(::stat(path_.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << "only its owner may send commands";

        Client client(path_);
        ASSERT_TRUE(client.connected());
        client.send("set AudioVolume 3\r\nget AudioVolume\n");
        EXPECT_EQ(client.replyLine(), "ok");
        EXPECT_EQ(client.replyLine(), "ok 3");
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
    idle.send("get AudioVolume\n");
    EXPECT_EQ(idle.replyLine(), "ok 5");
    socket.stop();
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(ControlSocketTest, RefusesAPathThatIsNotASocket) {
    {
        std::FILE* file = std::fopen(path_.c_str(), "w");
        std::fclose(file);
    }
    ControlSocket socket;
    EXPECT_FALSE(socket.start(path_));
    EXPECT_TRUE(std::filesystem::exists(path_)) << "an ordinary file is left alone";
    EXPECT_FALSE(socket.start(std::string(200, 'p')));
}

struct ToolRun {
    int status;
    std::string output;
};

ToolRun runTool(const std::string& arguments, const std::string& input = "") {
    const std::string command = std::string(QHN_DEVICE_CTL_PATH) + " " + arguments +
                                (input.empty() ? "" : " <<'EOF'\n" + input + "EOF\n");
    ToolRun run{-1, ""};
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    char chunk[256];
    while (std::fgets(chunk, sizeof chunk, pipe) != nullptr) run.output += chunk;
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
    const ToolRun lines = runTool(target, "set AudioVolume 2\nget AudioVolume\nwhat\n");
    EXPECT_EQ(lines.output, "ok\nok 2\nerror unknown command (try help)\n");
    EXPECT_EQ(lines.status, 1) << "one reply was not ok";
}

}  // namespace
}  // namespace qhn::device_sim
