/* Prints the version of the device control library it was linked with. */
#include <stdio.h>

#include "device_control/qhn5876.h"

int main(void) {
    int32_t major = 0;
    int32_t minor = 0;
    if (Get_DLL_Version(&major, &minor) != 1) {
        return 1;
    }
    printf("version %d.%d\n", (int)major, (int)minor);
    return 0;
}
