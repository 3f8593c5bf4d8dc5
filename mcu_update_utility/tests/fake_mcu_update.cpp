/*
 * Stands in for the MCU update library in tests by defining its C functions itself. They forward
 * to the one installed FakeMcuUpdate, where serve records the call, runs the hook and then returns
 * either a planned failure or the result of the normal work. Writing and checking have a cursor
 * each that counts blocks, so a test can follow progress without a device. A fake must exist
 * before the dialog makes its first library call.
 */
#include "fake_mcu_update.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "mcu_update/mcu_update.h"

namespace qhn::mcu_utility::fake {

namespace {

// The C functions carry no context argument, so they find their fake through this pointer. It
// holds one fake at a time, and the destructor clears it.
FakeMcuUpdate* installed = nullptr;

// Indexed by the value of Call, so the names must keep the order of its enumerators.
constexpr const char* kCallNames[] = {
    "MCU_Update_Get_DLL_Version", "MCU_Update_Connect",
    "MCU_Update_Disconnect",      "MCU_Update_LoadBinFile",
    "MCU_Update_LoadBinFile_W",   "MCU_Update_EnterUpdateModeAndEraseFlash",
    "MCU_Update_Start",           "MCU_Update_DoUpdate",
    "MCU_Update_IsUpdateFinish",  "MCU_Update_Check_Start",
    "MCU_Update_DoCheck",         "MCU_Update_IsCheckFinish",
    "MCU_Update_Finish",          "MCU_Update_Reboot",
};

}  // namespace

const char* callName(Call call) { return kCallNames[static_cast<int>(call)]; }

FakeMcuUpdate::FakeMcuUpdate() { installed = this; }

FakeMcuUpdate::~FakeMcuUpdate() { installed = nullptr; }

// Occurrences count from zero for each function: occurrence 2 of kDoUpdate hits its third call.
// Planning the same pair again replaces the earlier status.
void FakeMcuUpdate::fail(Call call, int occurrence, int32_t status) {
    failures_[{call, occurrence}] = status;
}

int FakeMcuUpdate::count(Call call) const {
    return static_cast<int>(std::count(calls_.begin(), calls_.end(), call));
}

FakeMcuUpdate& FakeMcuUpdate::current() {
    // Stops the test run with a readable message instead of going on through a null pointer.
    if (installed == nullptr) {
        std::cerr << "an MCU_Update_* function was called with no FakeMcuUpdate in place\n";
        std::abort();
    }
    return *installed;
}

int32_t FakeMcuUpdate::serve(Call call, const std::function<int32_t()>& work) {
    // Counted before the call is recorded, which makes the first call occurrence 0.
    const int occurrence = count(call);
    calls_.push_back(call);
    // Runs before the failure lookup, so a failure the hook plans for this very occurrence still
    // takes effect.
    if (hook_) hook_(call);
    const auto failure = failures_.find({call, occurrence});
    // A planned failure replaces the work: a failed load stores no path, and a failed block leaves
    // its cursor where it was.
    return failure != failures_.end() ? failure->second : work();
}

int32_t FakeMcuUpdate::load(const char* path, char* versionBuffer, uint32_t size) {
    loadedPath_ = path;
    versionSize_ = size;
    loaded_ = true;
    if (size > 0) {
        // Keeps one byte for the terminator: a size of 11 copies at most 10 characters. A size of
        // 0 leaves the buffer untouched.
        const size_t length = std::min<size_t>(version.size(), size - 1);
        std::memcpy(versionBuffer, version.data(), length);
        versionBuffer[length] = '\0';
    }
    return 1;
}

// Starting again resets the cursor to zero and takes the current value of blocks as the new total.
int32_t FakeMcuUpdate::startCursor(bool check) {
    (check ? check_ : update_) = Cursor{blocks, 0};
    return 1;
}

int32_t FakeMcuUpdate::advanceCursor(bool check) {
    Cursor& cursor = check ? check_ : update_;
    if (!loaded_) return -21;
    // Stepping past the last block is an error, so a caller has to ask for progress and stop in
    // time.
    if (cursor.done == cursor.total) return -22;
    ++cursor.done;
    return 1;
}

int32_t FakeMcuUpdate::progress(bool check, int32_t* percent) const {
    const Cursor& cursor = check ? check_ : update_;
    // Covers a total of 0 too, which counts as finished and keeps the division below from dividing
    // by zero. With three blocks the percentages run 33, 66, 100.
    if (cursor.done == cursor.total) {
        *percent = 100;
        return 1;
    }
    *percent = cursor.done * 100 / cursor.total;
    return 0;
}

}  // namespace qhn::mcu_utility::fake

using qhn::mcu_utility::fake::Call;
using qhn::mcu_utility::fake::FakeMcuUpdate;

extern "C" {

void MCU_Update_Get_DLL_Version(int32_t* major, int32_t* minor) {
    FakeMcuUpdate::current().serve(Call::kGetDllVersion, [&] {
        // Writes version 1.1 if both pointers are given, and neither value otherwise. The status
        // is dropped because the function returns void.
        if (major != nullptr && minor != nullptr) *major = *minor = 1;
        return 1;
    });
}

int32_t MCU_Update_Connect(void) {
    return FakeMcuUpdate::current().serve(Call::kConnect, [] { return 1; });
}

void MCU_Update_Disconnect(void) {
    FakeMcuUpdate::current().serve(Call::kDisconnect, [] { return 1; });
}

int32_t MCU_Update_LoadBinFile(const char* path, char* version, uint32_t versionSize) {
    FakeMcuUpdate& fake = FakeMcuUpdate::current();
    return fake.serve(Call::kLoadBinFile, [&] { return fake.load(path, version, versionSize); });
}

int32_t MCU_Update_LoadBinFile_W(const char16_t*, char16_t*, uint32_t) {
    // Reports 0 where the other load reports 1, and stores nothing, so a caller that uses this
    // variant sees no successful load.
    return FakeMcuUpdate::current().serve(Call::kLoadBinFileW, [] { return 0; });
}

int32_t MCU_Update_EnterUpdateModeAndEraseFlash(void) {
    return FakeMcuUpdate::current().serve(Call::kEnterUpdateModeAndEraseFlash, [] { return 1; });
}

int32_t MCU_Update_Start(void) {
    FakeMcuUpdate& fake = FakeMcuUpdate::current();
    return fake.serve(Call::kStart, [&] { return fake.startCursor(false); });
}

int32_t MCU_Update_DoUpdate(void) {
    FakeMcuUpdate& fake = FakeMcuUpdate::current();
    return fake.serve(Call::kDoUpdate, [&] { return fake.advanceCursor(false); });
}

int32_t MCU_Update_IsUpdateFinish(int32_t* percent) {
    FakeMcuUpdate& fake = FakeMcuUpdate::current();
    return fake.serve(Call::kIsUpdateFinish, [&] { return fake.progress(false, percent); });
}

int32_t MCU_Update_Check_Start(void) {
    FakeMcuUpdate& fake = FakeMcuUpdate::current();
    return fake.serve(Call::kCheckStart, [&] { return fake.startCursor(true); });
}

int32_t MCU_Update_DoCheck(void) {
    FakeMcuUpdate& fake = FakeMcuUpdate::current();
    return fake.serve(Call::kDoCheck, [&] { return fake.advanceCursor(true); });
}

int32_t MCU_Update_IsCheckFinish(int32_t* percent) {
    FakeMcuUpdate& fake = FakeMcuUpdate::current();
    return fake.serve(Call::kIsCheckFinish, [&] { return fake.progress(true, percent); });
}

int32_t MCU_Update_Finish(void) {
    return FakeMcuUpdate::current().serve(Call::kFinish, [] { return 1; });
}

int32_t MCU_Update_Reboot(void) {
    return FakeMcuUpdate::current().serve(Call::kReboot, [] { return 1; });
}

}  // extern "C"
