// Loads the built shared libraries as a program would and calls through the exported names.

#include "shared_library.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

// Symbols are looked up by these exact strings, so a renamed or dropped export fails the test even
// when everything still compiles.
constexpr const char* kExportedNames[] = {
    "CAN_Update_Get_DLL_Version",
    "CAN_Update_Connect",
    "CAN_Update_Disconnect",
    "CAN_Update_LoadBinFile",
    "CAN_Update_EnterUpdateModeAndEraseFlash",
    "CAN_Update_Update_Start",
    "CAN_Update_Update",
    "CAN_Update_IsUpdateFinish",
    "CAN_Update_Check_Start",
    "CAN_Update_Check",
    "CAN_Update_IsCheckFinish",
    "CAN_Update_Update_Finish",
    "CAN_Sim_Reset",
    "CAN_Sim_FailCalls",
    "CAN_Sim_SetTransferSteps",
    "CAN_Sim_SetStepDelayMs",
    "CAN_Sim_CallCount",
    "CAN_Sim_DroppedCallCount",
    "CAN_Sim_GetCall",
    "CAN_Sim_ClearCallLog",
    "CAN_Sim_CorruptFlash",
    "CAN_Sim_GetModuleState",
};

class SharedLibraryTest : public ::testing::TestWithParam<const char*> {
  protected:
    // Each test loads the library from the path given as its parameter. A fatal failure here makes
    // GoogleTest skip the test body, so the tests can use library_ without a null check.
    void SetUp() override {
        library_ = std::make_unique<qhn::sim_test::SharedLibrary>(GetParam());
        ASSERT_TRUE(library_->loaded()) << library_->error();
    }

    std::unique_ptr<qhn::sim_test::SharedLibrary> library_;
};

TEST_P(SharedLibraryTest, ExportsTheContractAndControlFunctions) {
    for (const char* name : kExportedNames) {
        EXPECT_NE(library_->symbol(name), nullptr) << name;
    }
}

TEST_P(SharedLibraryTest, ConnectsThroughTheExportedNameAndUnloads) {
    using Connect = int32_t (*)(int32_t, int32_t);
    // The signature is written out by hand and the lookup can't check it against the library, so
    // it must be kept in step with the exported function.
    auto connect = library_->function<Connect>("CAN_Update_Connect");
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect(5, 6), 0);
    EXPECT_EQ(connect(6, 6), 1);
    EXPECT_TRUE(library_->close());
}

INSTANTIATE_TEST_SUITE_P(BothModels, SharedLibraryTest,
                         ::testing::Values(QHN5876_CAN_UPDATE_PATH, QHN6958_CAN_UPDATE_PATH),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             // A path holds characters that a test name may not, so the name is
                             // chosen by index. It follows the order of the values above, 0 being
                             // QHN5876, and a further entry would need its own name here.
                             return std::string(param.index == 0 ? "QHN5876" : "QHN6958");
                         });

}  // namespace
