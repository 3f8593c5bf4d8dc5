#include "firmware_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "mcu_update/mcu_update.h"
#include "temp_dir.h"

namespace qhn::mcu {
namespace {

using Bytes = std::vector<uint8_t>;
using test::makeImage;
using test::TempDir;

// Occurs in none of the version texts used here, so any byte the load writes stands out.
constexpr char kUntouched = '#';

// Copies the bytes, so the result can be compared after a later load has replaced or freed the
// buffer.
Bytes contents(const FirmwareImage& image) {
    return image.hasBuffer() ? Bytes(image.data(), image.data() + image.size()) : Bytes{};
}

// kFifo is a FIFO that no one writes to: opening it for reading would wait for a writer.
enum class PathKind { kFile, kMissing, kNull, kDirectory, kFifo, kDevice };

struct LoadCase {
    const char* name;
    std::optional<Bytes> earlier;  // loaded first
    PathKind path;
    Bytes file;
    uint32_t versionSize;
    int32_t status;
    const char* version;  // expected text; nullptr: the buffer is left alone
};

TEST(FirmwareImageLoad, LoadsReplacesOrKeepsTheImageAndCopiesTheVersion) {
    const Bytes earlier = makeImage(0x10800, "QH587OLD");
    const LoadCase cases[] = {
        {"empty file keeps the earlier image",
         earlier,
         PathKind::kFile,
         {},
         11,
         MCU_UPDATE_LOAD_EMPTY_FILE,
         nullptr},
        {"a version but no application area", earlier, PathKind::kFile, makeImage(0xFFE9), 11,
         MCU_UPDATE_LOAD_TOO_SHORT, nullptr},
        {"exactly 0x10000 bytes", earlier, PathKind::kFile, makeImage(0x10000), 11,
         MCU_UPDATE_LOAD_TOO_SHORT, nullptr},
        {"one application block", std::nullopt, PathKind::kFile, makeImage(0x10400), 11, 1,
         "QH695V01"},
        // A cut file: the application area ends in a partial block.
        {"one application byte", earlier, PathKind::kFile, makeImage(0x10001), 11,
         MCU_UPDATE_LOAD_PARTIAL_BLOCK, nullptr},
        {"a block and 476 bytes", earlier, PathKind::kFile, makeImage(0x10000 + 1024 + 476), 11,
         MCU_UPDATE_LOAD_PARTIAL_BLOCK, nullptr},
        {"buffer of 9 holds the whole version", std::nullopt, PathKind::kFile, makeImage(0x10400),
         9, 1, "QH695V01"},
        {"buffer of 5 holds 4 characters", std::nullopt, PathKind::kFile, makeImage(0x10400), 5, 1,
         "QH69"},
        {"buffer of 0 gets nothing", std::nullopt, PathKind::kFile, makeImage(0x10400), 0, 1,
         nullptr},
        {"smaller second file replaces the first", earlier, PathKind::kFile, makeImage(0x10400), 11,
         1, "QH695V01"},
        {"missing file", earlier, PathKind::kMissing, {}, 11, MCU_UPDATE_LOAD_CANNOT_OPEN, nullptr},
        {"null path", earlier, PathKind::kNull, {}, 11, MCU_UPDATE_LOAD_CANNOT_OPEN, nullptr},
        {"directory", earlier, PathKind::kDirectory, {}, 11, MCU_UPDATE_LOAD_NOT_A_FILE, nullptr},
        {"FIFO without a writer",
         earlier,
         PathKind::kFifo,
         {},
         11,
         MCU_UPDATE_LOAD_NOT_A_FILE,
         nullptr},
        {"character device",
         earlier,
         PathKind::kDevice,
         {},
         11,
         MCU_UPDATE_LOAD_NOT_A_FILE,
         nullptr},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        FirmwareImage image;
        if (c.earlier) {
            char ignored[11];
            ASSERT_EQ(image.load(dir.write("earlier.BIN", *c.earlier).c_str(), ignored, 11),
                      MCU_UPDATE_OK);
        }
        std::string file = dir.path() + "/new.BIN";
        switch (c.path) {
            case PathKind::kFile:
                dir.write("new.BIN", c.file);
                break;
            case PathKind::kDirectory:
                file = dir.path();
                break;
#ifdef _WIN32
            case PathKind::kFifo:
                continue;  // no FIFOs in a Windows file system
            case PathKind::kDevice:
                file = "NUL";
                break;
#else
            case PathKind::kFifo:
                ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
                break;
            case PathKind::kDevice:
                file = "/dev/null";
                break;
#endif
            case PathKind::kMissing:
            case PathKind::kNull:
                break;
        }
        char version[16];
        std::memset(version, kUntouched, sizeof version);

        EXPECT_EQ(
            image.load(c.path == PathKind::kNull ? nullptr : file.c_str(), version, c.versionSize),
            c.status);

        const size_t written = c.version != nullptr ? std::strlen(c.version) + 1 : 0;
        if (c.version != nullptr) {
            EXPECT_STREQ(version, c.version);
        }
        for (size_t i = written; i < sizeof version; ++i) EXPECT_EQ(version[i], kUntouched) << i;
        const Bytes expected = c.status == 1 ? c.file : c.earlier.value_or(Bytes{});
        EXPECT_EQ(contents(image), expected);
        EXPECT_EQ(image.size(), expected.size());
    }
}

TEST(FirmwareImageLoad, WidePathWithNonAsciiCharactersAndWideVersion) {
    TempDir dir;
    // The four escaped bytes are the UTF-8 form of U+1F600, which takes two units in UTF-16, so
    // the path conversion must handle surrogate pairs. The name on disk is UTF-8 and the one
    // passed to the load is UTF-16; both must reach the same file.
    dir.write("Prüfbild_画像_\xF0\x9F\x98\x80.BIN", makeImage(0x10800, "QH695W\xE9Z"));
    const std::u16string path =
        std::u16string(dir.path().begin(), dir.path().end()) + u"/Prüfbild_画像_😀.BIN";
    char16_t version[11];
    std::fill(std::begin(version), std::end(version), u'#');

    FirmwareImage image;
    ASSERT_EQ(image.loadWide(path.c_str(), version, 11), 1);
    // 0xE9 is negative where char is signed. Widened with its sign it would become 0xFFE9, not
    // 0x00E9.
    EXPECT_EQ(std::u16string(version), u"QH695W\u00E9Z") << "bytes widened without sign";
    EXPECT_EQ(image.size(), 0x10800u);

    EXPECT_EQ(image.loadWide((path + u"x").c_str(), version, 11), MCU_UPDATE_LOAD_CANNOT_OPEN);
    EXPECT_EQ(image.loadWide(nullptr, version, 11), MCU_UPDATE_LOAD_CANNOT_OPEN);
    const std::u16string directory(dir.path().begin(), dir.path().end());
    EXPECT_EQ(image.loadWide(directory.c_str(), version, 11), MCU_UPDATE_LOAD_NOT_A_FILE);
    // The three failed loads above must not have touched the image from the first one.
    EXPECT_EQ(image.size(), 0x10800u);
}

#ifndef _WIN32
// This process's own memory file is a regular file whose first page cannot be read.
TEST(FirmwareImageLoad, ReadErrorIsReportedAndKeepsTheEarlierImage) {
    TempDir dir;
    FirmwareImage image;
    char version[11] = {};
    ASSERT_EQ(image.load(dir.write("a.BIN", makeImage(0x10400)).c_str(), version, 11),
              MCU_UPDATE_OK);
    const Bytes loaded = contents(image);
    // Capture starts after the good load, so the text compared below comes from the failing one
    // alone.
    testing::internal::CaptureStderr();
    EXPECT_EQ(image.load("/proc/self/mem", version, 11), MCU_UPDATE_LOAD_READ_FAILED);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Read error: Input/output error\n");
    EXPECT_EQ(contents(image), loaded);
}

// A file that reports no size but holds text, as special files do: never taken as an image,
// whatever its bytes.
TEST(FirmwareImageLoad, AFileThatHoldsOtherThanItReportsIsRefused) {
    FirmwareImage image;
    char version[11] = {};
    testing::internal::CaptureStderr();
    EXPECT_EQ(image.load("/proc/self/status", version, 11), MCU_UPDATE_LOAD_READ_FAILED);
    // Matches only part of the message, because the number of bytes the file really holds varies
    // from run to run.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("but reports 0"), std::string::npos);
    EXPECT_FALSE(image.hasBuffer());
}
#endif

TEST(FirmwareImageLoad, NoMemoryLeavesNoImage) {
    TempDir dir;
    bool failAllocation = false;
    // Holds the flag by reference, so the first load can succeed and the second fail on the same
    // image.
    FirmwareImage image([&failAllocation](size_t size) {
        return failAllocation ? nullptr : allocateImageBuffer(size);
    });
    char version[11];
    ASSERT_EQ(image.load(dir.write("a.BIN", makeImage(0x10400)).c_str(), version, 11), 1);

    failAllocation = true;
    std::memset(version, kUntouched, sizeof version);
    EXPECT_EQ(image.load(dir.write("b.BIN", makeImage(0x10800)).c_str(), version, 11),
              MCU_UPDATE_LOAD_NO_MEMORY);
    // Unlike a refused file, a failed allocation costs the earlier image too: callers must load
    // again before they go on.
    EXPECT_FALSE(image.hasBuffer());
    EXPECT_EQ(image.size(), 0u);
    // Compares all 11 bytes by length, since a buffer full of filler has no terminator.
    EXPECT_EQ(std::string(version, sizeof version), std::string(sizeof version, kUntouched));
}

TEST(FirmwareImageLoad, FileAboveTheSizeLimitIsRefusedBeforeAllocating) {
    TempDir dir;
    int allocations = 0;
    FirmwareImage image(
        [&allocations](size_t size) {
            ++allocations;
            // Counts the call, then hands on to the real allocator so that the load can succeed.
            return allocateImageBuffer(size);
        },
        0x10400);
    char version[11];
    // The limit is inclusive: 0x10400 bytes load, and 0x10401 are refused below.
    ASSERT_EQ(image.load(dir.write("fits.BIN", makeImage(0x10400)).c_str(), version, 11), 1);
    const Bytes loaded = contents(image);

    EXPECT_EQ(image.load(dir.write("big.BIN", makeImage(0x10401)).c_str(), version, 11),
              MCU_UPDATE_LOAD_TOO_LARGE);
    // Still 1, from the first load: the size was checked before memory was asked for, which is
    // also why the earlier image survives.
    EXPECT_EQ(allocations, 1);
    EXPECT_EQ(contents(image), loaded);
}

// A 4 GiB file (sparse, so it costs no disk) against the build's limit.
TEST(FirmwareImageLoad, HugeFileIsRefusedBeforeAllocating) {
    TempDir dir;
    const std::string path = dir.write("huge.BIN", {});
    std::filesystem::resize_file(path, uintmax_t{1} << 32);
    int allocations = 0;
    // No limit is passed, so the constructor's default applies.
    FirmwareImage image([&allocations](size_t size) {
        ++allocations;
        return allocateImageBuffer(size);
    });
    char version[11] = {};
    EXPECT_EQ(image.load(path.c_str(), version, 11), MCU_UPDATE_LOAD_TOO_LARGE);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace qhn::mcu
