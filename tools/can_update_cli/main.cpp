// qhn-can-update: replaces the CAN module's firmware from a .BIN image over CAN1 or CAN2 through
// the model's CAN update library, with progress on the terminal, or describes an image with
// --inspect. Exit status 0 on success, 1 when the update failed, 2 on wrong usage, and 128 plus
// the signal number when SIGINT or SIGTERM stopped it.
#include <cstdio>
#include <cstring>
#include <string>

#include "can_image_layout.h"
#include "can_update/can_update.h"
#include "can_update_procedure.h"
#include "front_end.h"
#include "printable_text.h"
#include "process/arguments_in_code_page.h"
#include "process/standard_descriptors.h"

namespace {

constexpr const char* kTool = "qhn-can-update";

struct Channel {
    const char* name;
    int32_t code;
};

// The first entry is the default channel, so the order matters.
constexpr Channel kChannels[] = {{"CAN1", CAN_UPDATE_CHANNEL_CAN1},
                                 {"CAN2", CAN_UPDATE_CHANNEL_CAN2}};

// The match is exact and case-sensitive: "can1" gives nullptr, as any unknown name does.
const Channel* findChannel(const char* name) {
    for (const Channel& channel : kChannels) {
        if (std::strcmp(channel.name, name) == 0) return &channel;
    }
    return nullptr;
}

// QHN_CLI_MODEL is pasted into the format string itself, so it must hold no percent sign; the
// common usage goes in through %s.
void printUsage(std::FILE* out) {
    std::fprintf(out,
                 "usage: qhn-can-update [--model " QHN_CLI_MODEL
                 "] [--channel CAN1|CAN2] [--expect-sha256 HEX] [--record FILE] [--trace]"
                 " IMAGE.BIN\n"
                 "       qhn-can-update --inspect IMAGE.BIN\n"
                 "  --model    the computer's model; this program drives the " QHN_CLI_MODEL
                 "'s CAN update library\n"
                 "  --channel  the CAN channel of the module (default CAN1)\n"
                 "%s",
                 qhn::cli::kCommonUsage);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace qhn::cli;
    // Comes before anything is opened: a new file takes the lowest free descriptor on POSIX, so
    // with a standard stream closed it could receive the tool's messages.
    if (!qhn::process::ensureStandardDescriptorsOpen()) return kExitFailed;
    if (!qhn::process::argumentsInCodePage(argc, argv, kTool)) return kExitUsage;
    CommonOptions common;
    const Channel* channel = &kChannels[0];
    // Offered arguments by readCommandLine. An option taken here moves i on to its value, so in
    // "--channel CAN2 fw.BIN" CAN2 is not read as an image.
    const auto takeOwnArgument = [&channel](int count, char** args, int& i) {
        const std::string arg = args[i];
        // Both options need a value, so the last argument cannot be one of them and is left to the
        // common reader, be it the image or a dangling --channel.
        if (i + 1 >= count) return ArgumentUse::kNotCommon;
        if (arg == "--channel") {
            // An unknown name leaves channel null; kWrong has to end the program before channel is
            // dereferenced below.
            channel = findChannel(args[++i]);
            if (channel) return ArgumentUse::kTaken;
            std::fprintf(stderr, "%s: unknown channel %s (CAN1 or CAN2)\n", kTool,
                         printableText(args[i]).c_str());
            return ArgumentUse::kWrong;
        }
        if (arg == "--model") {
            // Selects nothing: the library is fixed when the program is built, and the option only
            // confirms that the caller has the right program.
            if (std::strcmp(args[++i], QHN_CLI_MODEL) == 0) return ArgumentUse::kTaken;
            std::fprintf(stderr,
                         "%s: this program drives the " QHN_CLI_MODEL
                         "'s CAN update library, not %s's; " QHN_CLI_OTHER_MODELS "\n",
                         kTool, printableText(args[i]).c_str());
            return ArgumentUse::kWrong;
        }
        return ArgumentUse::kNotCommon;
    };
    // A value here is the exit status of a run that is already over, for instance after wrong
    // usage.
    if (const auto ended =
            readCommandLine(kTool, argc, argv, takeOwnArgument, printUsage, common)) {
        return *ended;
    }
    const CanUpdateOptions options{common.imagePath, channel->code, channel->name,
                                   common.expectSha256};
    // The lambda holds options by reference, which is sound because options lives until main
    // returns.
    return inspectOrUpdate(
        {kTool, QHN_CLI_MODEL, "channel", channel->name, {}}, common, describeCanImage,
        [&options](const UpdateObserver& observer) { return runCanUpdate(options, observer); },
        "Update finished; the CAN module runs the new firmware.");
}
