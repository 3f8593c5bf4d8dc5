/* Compiled as C: the public header must serve C callers as it is. */
#include "mcu_update/mcu_update.h"

int mcu_update_c_caller_version(void) {
    int32_t major = 0;
    int32_t minor = 0;
    MCU_Update_Get_DLL_Version(&major, &minor);
    return (int)(major * 100 + minor);
}
