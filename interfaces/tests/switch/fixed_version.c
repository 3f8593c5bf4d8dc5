/* A device control library that answers Get_DLL_Version with the version it was built with. */
#include "device_control/qhn5876.h"

QHN5876_API int32_t QHN5876_CALL Get_DLL_Version(int32_t* major, int32_t* minor) {
    *major = FIXED_MAJOR;
    *minor = FIXED_MINOR;
    return 1;
}
