// Loads the built shared libraries as a program would and calls through the exported names.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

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
    void SetUp() override {
        handle_ = dlopen(GetParam(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle_, nullptr) << dlerror();
    }
    void TearDown() override {
        if (handle_ != nullptr) {
            dlclose(handle_);
        }
    }

    void* handle_ = nullptr;
};

TEST_P(SharedLibraryTest, ExportsTheContractAndControlFunctions) {
    for (const char* name : kExportedNames) {
        EXPECT_NE(dlsym(handle_, name), nullptr) << name;
    }
}

TEST_P(SharedLibraryTest, ConnectsThroughTheExportedName) {
    using Connect = int32_t (*)(int32_t, int32_t);
    auto connect = reinterpret_cast<Connect>(dlsym(handle_, "CAN_Update_Connect"));
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect(5, 6), 0);
    EXPECT_EQ(connect(6, 6), 1);
}

INSTANTIATE_TEST_SUITE_P(BothModels, SharedLibraryTest,
                         ::testing::Values(QHN5876_CAN_UPDATE_PATH, QHN6958_CAN_UPDATE_PATH),
                         [](const ::testing::TestParamInfo<const char*>& param) {
                             return std::string(param.index == 0 ? "QHN5876" : "QHN6958");
                         });

}  // namespace
