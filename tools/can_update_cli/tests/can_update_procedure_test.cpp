// The CAN update procedure on the stand-in library in this process: the whole update, each
// failing library call with the line it gives and how far the update got, the fingerprint check
// before the module is touched, and a stop.
#include "can_update_procedure.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "can_update/can_image.h"
#include "can_update/can_update_sim_control.h"
#include "checksums/sha256.h"

namespace qhn::cli {
namespace {

constexpr char kFactoryFirmware[] = "ZC264_1.00";
constexpr char kImageVersion[] = "ZC264_5876";

class CanUpdateProcedure : public testing::Test {
  protected:
    void SetUp() override {
        CAN_Sim_Reset();
        CAN_Sim_SetStepDelayMs(0);
        observer.info = [this](const std::string& line) { info.push_back(line); };
        observer.progress = [](const StageProgress&) {};
        // Counts each question and says yes once the count exceeds stopAfterQuestions: with 6, the
        // seventh question is the first answered yes. The default is far beyond what an update
        // asks.
        observer.stopRequested = [this] { return ++stopQuestions > stopAfterQuestions; };
        observer.imageIdentified = [this](const ImageIdentity& image) { identity = image; };
        observer.stepEnded = [this](const StepReport& step) { steps.push_back(step); };
        // An empty text lets the update go on to the module.
        observer.aboutToTouchTheDevice = [] { return std::string(); };
    }
    void TearDown() override {
        for (const std::string& path : files_) std::remove(path.c_str());
        CAN_Sim_Reset();
    }

    // Leaves the fingerprint of the newest image in imageSha256, so a test that writes a second
    // image must first save the value of the first.
    std::string writeImage(const std::string& version, size_t payloadBytes = 4096) {
        std::vector<uint8_t> payload(payloadBytes);
        for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<uint8_t>(i * 7 + 1);
        const std::vector<uint8_t> bytes = can_sim::encodeCanImage({version, payload});
        const std::string path = testing::TempDir() + "qhn_can_cli_" + std::to_string(getpid()) +
                                 "_" + std::to_string(files_.size()) + ".BIN";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        files_.push_back(path);
        checksums::Sha256 sha;
        sha.update(bytes.data(), bytes.size());
        imageSha256 = checksums::toHex(sha.finish());
        return path;
    }

    UpdateOutcome update(const std::string& image, const std::string& expectSha256 = {}) {
        // Uses CAN2, the channel that is not the command line's default, so a channel lost on the
        // way would show in the call log.
        return runCanUpdate({image, CAN_UPDATE_CHANNEL_CAN2, "CAN2", expectSha256}, observer);
    }

    std::vector<std::string> callLog() const {
        std::vector<std::string> lines;
        for (int32_t i = 0; i < CAN_Sim_CallCount(); ++i) {
            char line[256];
            CAN_Sim_GetCall(i, line, sizeof line);
            lines.push_back(line);
        }
        return lines;
    }

    bool called(const std::string& function) const {
        for (const std::string& line : callLog()) {
            // The bracket belongs to the match: without it, CAN_Update_Update would also be found
            // in a call of CAN_Update_Update_Start.
            if (line.rfind(function + "(", 0) == 0) return true;
        }
        return false;
    }

    // Each step reached, as "name:ok", "name:failed" or "name:stopped".
    std::vector<std::string> stepOutcomes() const {
        // Indexed by the step's result, so the names must stand in the order of that enumeration's
        // values.
        static const char* const kNames[] = {"ok", "failed", "stopped"};
        std::vector<std::string> outcomes;
        for (const StepReport& step : steps) {
            outcomes.push_back(step.name + ":" + kNames[static_cast<int>(step.result)]);
        }
        return outcomes;
    }

    CanSimModuleState moduleState() const {
        CanSimModuleState state{};
        CAN_Sim_GetModuleState(&state);
        return state;
    }

    UpdateObserver observer;
    std::vector<std::string> info;
    std::vector<StepReport> steps;
    ImageIdentity identity;
    std::string imageSha256;
    int stopQuestions = 0;
    // 1 << 30, about a thousand million questions, amounts to no stop at all.
    int stopAfterQuestions = 1 << 30;

  private:
    std::vector<std::string> files_;
};

TEST_F(CanUpdateProcedure, WritesVerifiesAndFinishesOnTheChosenChannel) {
    const std::string image = writeImage(kImageVersion);
    const UpdateOutcome outcome = update(image);

    EXPECT_EQ(outcome.result, UpdateResult::kUpdated) << outcome.reason;
    // Six steps for more calls than that: the starting calls of the write and the verification are
    // not reported as steps of their own.
    EXPECT_EQ(stepOutcomes(), (std::vector<std::string>{"load:ok", "connect:ok", "erase:ok",
                                                        "write:ok", "verify:ok", "finish:ok"}));
    EXPECT_EQ(moduleState().firmwareVersion, std::string(kImageVersion));
    EXPECT_EQ(moduleState().connectedChannel, 0) << "the channel is closed at the end";
    const std::vector<std::string> log = callLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "CAN_Update_Connect(6, 6) -> 1"), log.end())
        << "CAN2 at 500 kbit/s";
    EXPECT_EQ(identity.version, kImageVersion);
    EXPECT_EQ(identity.sha256, imageSha256);
    EXPECT_NE(std::find(info.begin(), info.end(), "Image SHA-256 " + imageSha256), info.end());
}

TEST_F(CanUpdateProcedure, AFailingCallEndsTheUpdateWithALineNamingTheStep) {
    // Each row lists the steps up to and including the failing one. CAN_Update_Update_Start is
    // counted with the erase, so its failure reads erase:failed, and CAN_Update_Check_Start is
    // counted with the verification.
    const struct {
        CanSimFunction function;
        const char* reason;
        std::vector<std::string> steps;
    } cases[] = {
        {CAN_SIM_LOAD_BIN_FILE,
         "loading the image failed: the file is missing, unreadable or no valid CAN image (its "
         "header, length or CRC-32 is wrong)",
         {"load:failed"}},
        {CAN_SIM_CONNECT,
         "connecting to the CAN module on CAN2 failed: the channel could not be opened at 500 "
         "kbit/s",
         {"load:ok", "connect:failed"}},
        {CAN_SIM_ENTER_UPDATE_MODE_AND_ERASE_FLASH,
         "entering update mode and erasing the flash failed",
         {"load:ok", "connect:ok", "erase:failed"}},
        {CAN_SIM_UPDATE_START,
         "starting the update failed: the module did not take the image's length, CRC-32 and "
         "version",
         {"load:ok", "connect:ok", "erase:failed"}},
        {CAN_SIM_UPDATE,
         "writing the image failed: the module did not take a part of the image",
         {"load:ok", "connect:ok", "erase:ok", "write:failed"}},
        {CAN_SIM_CHECK_START,
         "starting the verification failed: the image file could not be read again, or it "
         "changed on disk",
         {"load:ok", "connect:ok", "erase:ok", "write:ok", "verify:failed"}},
        {CAN_SIM_CHECK,
         "verifying the image failed: the module's flash differs from the image",
         {"load:ok", "connect:ok", "erase:ok", "write:ok", "verify:failed"}},
        {CAN_SIM_UPDATE_FINISH,
         "finishing the update failed: the module did not accept the written image as complete",
         {"load:ok", "connect:ok", "erase:ok", "write:ok", "verify:ok", "finish:failed"}},
    };
    const std::string image = writeImage(kImageVersion);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        CAN_Sim_Reset();
        steps.clear();
        CAN_Sim_FailCalls(c.function, 1);
        const UpdateOutcome outcome = update(image);

        EXPECT_EQ(outcome.result, UpdateResult::kFailed);
        EXPECT_EQ(outcome.reason, c.reason);
        EXPECT_EQ(stepOutcomes(), c.steps);
        // Holds even when only the finishing call fails: with the image written and verified, the
        // module still reports its old version.
        EXPECT_EQ(moduleState().firmwareVersion, std::string(kFactoryFirmware));
        EXPECT_EQ(moduleState().connectedChannel, 0) << "the channel is closed after a failure";
    }
}

TEST_F(CanUpdateProcedure, AnImageNotForTheModuleOrWithAnotherFingerprintLeavesItUntouched) {
    const std::string otherSha256(64, '0');
    // The rows are evaluated in order, and within a row the image is written before the reason is
    // put together. The second row's reason therefore quotes the fingerprint of its own image.
    const struct {
        std::string image;
        std::string expectSha256;
        std::string reason;
    } cases[] = {
        {writeImage("QH695_CAN"), "",
         "the image is not for the CAN module: its version is \"QH695_CAN\", expected one "
         "starting with ZC264"},
        {writeImage(kImageVersion), otherSha256,
         "the image's SHA-256 is " + imageSha256 + ", not the expected " + otherSha256 +
             "; nothing was written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        CAN_Sim_Reset();
        const UpdateOutcome outcome = update(c.image, c.expectSha256);
        EXPECT_EQ(outcome.result, UpdateResult::kFailed);
        EXPECT_EQ(outcome.reason, c.reason);
        // The call log shows that the refusal came before the channel was opened, not merely
        // before the erase.
        EXPECT_FALSE(called("CAN_Update_Connect"));
        EXPECT_FALSE(called("CAN_Update_EnterUpdateModeAndEraseFlash"));
    }
    // The expected fingerprint itself lets the update run.
    CAN_Sim_Reset();
    // imageSha256 still belongs to this row's image, the last one written.
    EXPECT_EQ(update(cases[1].image, imageSha256).result, UpdateResult::kUpdated);
}

// A downloader replaces the file while the update runs: the library works on the private copy
// of the bytes that were fingerprinted, so the module gets exactly those and the check passes.
TEST_F(CanUpdateProcedure, TheFingerprintedBytesAreWhatIsWrittenWhateverHappensToTheFile) {
    const std::string image = writeImage(kImageVersion, 16 * 1024);
    // Saved now, because writing the replacement overwrites imageSha256.
    const std::string fingerprint = imageSha256;
    // Valid and of the same size but with another version, so bytes taken from it would show in
    // the module's version or fail the verification.
    const std::string replacement = writeImage("ZC264_OTHER", 16 * 1024);
    bool replaced = false;
    observer.progress = [&](const StageProgress& progress) {
        // Acts on the first report of the write stage only; by then the image has been loaded and
        // fingerprinted.
        if (replaced || std::string(progress.stage) != "Update") return;
        // A failed assertion leaves only this lambda, with replaced still false, which the
        // expectation after the update then reports.
        ASSERT_EQ(std::rename(replacement.c_str(), image.c_str()), 0);
        replaced = true;
    };
    const UpdateOutcome outcome = update(image, fingerprint);

    EXPECT_EQ(outcome.result, UpdateResult::kUpdated) << outcome.reason;
    EXPECT_TRUE(replaced);
    EXPECT_EQ(identity.sha256, fingerprint);
    EXPECT_EQ(moduleState().firmwareVersion, std::string(kImageVersion));
    // The library was handed the copy, which is gone afterwards.
    std::string loaded;
    for (const std::string& line : callLog()) {
        if (line.rfind("CAN_Update_LoadBinFile(\"", 0) == 0) {
            // The text before the path, up to and including the opening quote, is 24 characters
            // long; the path runs from there to the next quote.
            loaded = line.substr(24, line.find('"', 24) - 24);
        }
    }
    EXPECT_FALSE(loaded.empty());
    EXPECT_NE(loaded, image);
    // The call fails when the file does not exist: the copy went with the StagedImage when
    // runCanUpdate returned.
    EXPECT_NE(access(loaded.c_str(), F_OK), 0) << loaded;
}

TEST_F(CanUpdateProcedure, AStopBetweenBlocksSaysTheModuleNeedsANewUpdateAndClosesTheChannel) {
    const std::string image = writeImage(kImageVersion, 16 * 1024);
    // Asked after the load, before and after the erase, then before each block: stop before the
    // fourth.
    stopAfterQuestions = 6;
    // The first three questions fall around the load and the erase, and the next three come before
    // blocks one to three. The seventh, before block four of sixteen, stops the update.
    const UpdateOutcome outcome = update(image);

    EXPECT_EQ(outcome.result, UpdateResult::kInterrupted);
    EXPECT_EQ(outcome.reason,
              "interrupted after the flash erase began: the CAN module has no complete firmware "
              "now and needs a new update before it can run");
    EXPECT_EQ(stepOutcomes(),
              (std::vector<std::string>{"load:ok", "connect:ok", "erase:ok", "write:stopped"}));
    // Finishing would declare a partly written image complete, so a stopped update goes straight
    // to the disconnect.
    EXPECT_FALSE(called("CAN_Update_Update_Finish"));
    EXPECT_EQ(moduleState().connectedChannel, 0);
    // Closing the channel does not take the module out of update mode, where it stays without
    // complete firmware.
    EXPECT_EQ(moduleState().inUpdateMode, 1);
}

}  // namespace
}  // namespace qhn::cli
