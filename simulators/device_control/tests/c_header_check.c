/* Compiled as C: the public headers must serve C callers as they are. */
#include "device_control/qhn5876.h"
#include "device_control/qhn5876_sim_control.h"

static void QHN5876_CALL onBattery(uint8_t code) { (void)code; }

int qhn5876_c_caller(void) {
    char16_t sms[64];
    RegisterBatteryCallBackFunction(onBattery);
    QHN5876Sim_FireBattery(1);
    return GetSMSContent_Unicode(sms, 64);
}
