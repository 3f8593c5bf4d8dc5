# Fails unless the shared library LIBRARY defines exactly the fourteen MCU_Update_* functions in
# its dynamic symbol table.
set(expected
    MCU_Update_Check_Start MCU_Update_Connect MCU_Update_Disconnect MCU_Update_DoCheck
    MCU_Update_DoUpdate MCU_Update_EnterUpdateModeAndEraseFlash MCU_Update_Finish
    MCU_Update_Get_DLL_Version MCU_Update_IsCheckFinish MCU_Update_IsUpdateFinish
    MCU_Update_LoadBinFile MCU_Update_LoadBinFile_W MCU_Update_Reboot MCU_Update_Start)
execute_process(COMMAND nm -D --defined-only ${LIBRARY}
    OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
if(failed)
    message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[^ \n]+\n" lines "${listing}")
set(names)
foreach(line IN LISTS lines)
    string(STRIP "${line}" name)
    list(APPEND names ${name})
endforeach()
list(SORT names)
if(NOT names STREQUAL expected)
    message(FATAL_ERROR "${LIBRARY} exports:\n${names}\nexpected:\n${expected}")
endif()
