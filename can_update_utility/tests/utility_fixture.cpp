/*
 * Implements the bench that plays a user on the dialog, the readers of the simulator's call log
 * and the fixture that supplies image files. The user actions go through the driver's clicks and
 * thus respect disabled controls, while time moves only through the session. The call log belongs
 * to the simulator and not to a bench, so building a new bench clears what an earlier one left.
 */
#include "utility_fixture.h"

#include <fstream>
#include <random>

#include "can_update/can_image.h"

namespace qhn::can_utility::test {

bool ButtonStates::operator==(const ButtonStates& other) const {
    return channel == other.channel && connect == other.connect && disconnect == other.disconnect &&
           load == other.load && update == other.update;
}

void PrintTo(const ButtonStates& states, std::ostream* out) {
    *out << "{channel " << states.channel << ", connect " << states.connect << ", disconnect "
         << states.disconnect << ", load " << states.load << ", update " << states.update << "}";
}

UtilityBench::UtilityBench() {
    // The reset comes before the dialog opens, so the library calls made on opening stay in the
    // log and meet the settings below.
    CAN_Sim_Reset();
    CAN_Sim_SetStepDelayMs(0);
    CAN_Sim_SetTransferSteps(kTransferSteps);
    user.open();
}

bool UtilityBench::connect() { return user.click(kConnectButton); }

bool UtilityBench::load(const std::string& path) {
    // The answer must be waiting before the click, because the file dialog opens while the click
    // is being handled.
    session.answerFileDialog(path);
    return user.click(kLoadButton);
}

bool UtilityBench::disconnect() { return user.click(kDisconnectButton); }

bool UtilityBench::startUpdate() { return user.click(kUpdateButton); }

void UtilityBench::tick() {
    // runUntil fires timers until its condition holds; this one holds from its second look on.
    int looks = 0;
    // The first look compares 0 > 0 and lets a timer fire; the second compares 1 > 0 and stops.
    session.runUntil([&looks] { return looks++ > 0; });
}

// Only the newest line is compared, so a call followed by another in the same tick is missed: wait
// for the IsUpdateFinish line, not for the Update line before it.
bool UtilityBench::runUntilCall(const std::string& line) {
    return session.runUntil([&line] { return lastLibraryCall() == line; });
}

ButtonStates UtilityBench::buttons() const {
    return {user.enabled(kChannelCombo), user.enabled(kConnectButton),
            user.enabled(kDisconnectButton), user.enabled(kLoadButton),
            user.enabled(kUpdateButton)};
}

std::string UtilityBench::meter(int barId, int labelId) const {
    return user.text(labelId) + " " + std::to_string(user.control(barId).pos);
}

std::vector<std::string> libraryCalls() {
    std::vector<std::string> lines;
    for (int32_t index = 0; index < CAN_Sim_CallCount(); ++index) {
        char line[512];
        CAN_Sim_GetCall(index, line, sizeof line);
        lines.emplace_back(line);
    }
    return lines;
}

std::string lastLibraryCall() {
    const std::vector<std::string> lines = libraryCalls();
    return lines.empty() ? std::string() : lines.back();
}

void UtilityFixture::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The random number and the test's name keep tests that run at the same time out of each
    // other's files.
    directory_ = std::filesystem::temp_directory_path() /
                 ("qhn_can_utility_" + std::to_string(std::random_device()()) + "_" + info->name());
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);
}

void UtilityFixture::TearDown() { std::filesystem::remove_all(directory_); }

std::string UtilityFixture::writeImage(const std::string& version, const std::string& name) const {
    // The payload is plain filler; the version text is the part that tests compare later.
    const can_sim::CanImage image{version, std::vector<uint8_t>(256, 0x5A)};
    const std::vector<uint8_t> bytes = can_sim::encodeCanImage(image);
    return writeFile((name.empty() ? version : name) + ".BIN",
                     std::string(bytes.begin(), bytes.end()));
}

std::string UtilityFixture::writeFile(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = directory_ / name;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // its path is handed out. Binary mode keeps Windows from altering newline bytes.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

}  // namespace qhn::can_utility::test
