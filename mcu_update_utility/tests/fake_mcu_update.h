#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace qhn::mcu_utility::fake {

// The functions of mcu_update.h.
enum class Call {
    kGetDllVersion,
    kConnect,
    kDisconnect,
    kLoadBinFile,
    kLoadBinFileW,
    kEnterUpdateModeAndEraseFlash,
    kStart,
    kDoUpdate,
    kIsUpdateFinish,
    kCheckStart,
    kDoCheck,
    kIsCheckFinish,
    kFinish,
    kReboot,
};

const char* callName(Call call);
inline void PrintTo(Call call, std::ostream* out) { *out << callName(call); }

// A scripted stand-in for the MCU update library, linked into tests in place of the real one.
// Every call succeeds unless made to fail; the image's application area has `blocks` blocks, and
// the update and check cursors advance as the real library's do. One instance at a time serves
// the MCU_Update_* functions; it must outlive the dialogs that call them.
class FakeMcuUpdate {
  public:
    FakeMcuUpdate();
    ~FakeMcuUpdate();
    FakeMcuUpdate(const FakeMcuUpdate&) = delete;
    FakeMcuUpdate& operator=(const FakeMcuUpdate&) = delete;

    // The image a successful MCU_Update_LoadBinFile loads.
    int blocks = 3;
    std::string version = "QH695103";

    // The call-th call (0 = the first) of `call` returns status instead of doing its work.
    void fail(Call call, int occurrence = 0, int32_t status = -1);
    // Runs as every call begins, after it is logged.
    void onCall(std::function<void(Call)> hook) { hook_ = std::move(hook); }

    const std::vector<Call>& calls() const { return calls_; }
    int count(Call call) const;
    const std::string& loadedPath() const { return loadedPath_; }
    uint32_t versionSize() const { return versionSize_; }

    // Served by the MCU_Update_* functions.
    static FakeMcuUpdate& current();
    int32_t serve(Call call, const std::function<int32_t()>& work);
    int32_t load(const char* path, char* versionBuffer, uint32_t size);
    int32_t startCursor(bool check);
    int32_t advanceCursor(bool check);
    int32_t progress(bool check, int32_t* percent) const;

  private:
    struct Cursor {
        int total = 0;
        int done = 0;
    };

    std::vector<Call> calls_;
    std::map<std::pair<Call, int>, int32_t> failures_;
    std::function<void(Call)> hook_;
    bool loaded_ = false;
    std::string loadedPath_;
    uint32_t versionSize_ = 0;
    Cursor update_;
    Cursor check_;
};

}  // namespace qhn::mcu_utility::fake
