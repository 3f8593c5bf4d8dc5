/* Control interface of the simulated device behind the QHN5876 stand-in, for tests and demos.
 * Not part of the device control interface: a program under test uses qhn5876.h only.
 *
 * Function names are the exported names of qhn5876.h ("GetWWANStatus", "Connect", ...); where
 * a function name may be NULL, NULL means every function.
 *
 * State keys: a getter's name without "Get" (and without a following "_"), with ".<i>"
 * appended for the i-th out-value (0-based) when the getter has more than one, and ".<i>" for
 * the i-th slot, register or server of an indexed getter: "MCUVersion", "WWANStatus.1",
 * "DelayTimeOption.2", "GsensorData.45", "3GDNS.0"; texts likewise ("BIOS_Version", "3GAPN",
 * "PhoneNumber.3", "RFIDKey.0", "iButtonKey.49" as 16 hex digits, "SMSContent_Unicode" as
 * UTF-8). simulators/device_control/README.md lists every key.
 */
#ifndef QHN5876_SIM_CONTROL_H
#define QHN5876_SIM_CONTROL_H

#include <stdint.h>

#include "device_control/qhn5876.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Factory settings (saved ones too), disconnected, callbacks unregistered, no faults, no
 * latency, log empty, live inputs still (no drift), reachable. */
QHN5876_API void QHN5876_CALL QHN5876Sim_Reset(void);

/* 0: the device does not answer: Connect and every call that needs the device fail. */
QHN5876_API void QHN5876_CALL QHN5876Sim_SetReachable(int32_t reachable);

/* The next count calls of function fail (0 clears). */
QHN5876_API void QHN5876_CALL QHN5876Sim_FailNext(const char* function, int32_t count);
/* The next passing calls of function go through, then count calls fail (count 0 clears). */
QHN5876_API void QHN5876_CALL QHN5876Sim_FailAfter(const char* function, int32_t passing,
                                                   int32_t count);
/* Every call of function fails while fail is nonzero. */
QHN5876_API void QHN5876_CALL QHN5876Sim_FailAlways(const char* function, int32_t fail);
/* Each call of function takes ms milliseconds longer (NULL: every function). */
QHN5876_API void QHN5876_CALL QHN5876Sim_SetLatency(const char* function, int32_t ms);

/* Calls of function since Reset/ClearLog, failed ones included (NULL: all calls). */
QHN5876_API int32_t QHN5876_CALL QHN5876Sim_CallCount(const char* function);
/* One line per call, "Name(arg,arg,...)\n" in call order. Integers in decimal, texts in double
 * quotes, byte buffers as hex pairs in brackets, out-pointers as "&" (NULL as "NULL"). Copied
 * NUL-terminated and cut to capacity; returns the full length. */
QHN5876_API int32_t QHN5876_CALL QHN5876Sim_CallLog(char* buffer, int32_t capacity);
QHN5876_API void QHN5876_CALL QHN5876Sim_ClearLog(void);

/* Any integer state by key, taken as it is (no range check). 1 ok, 0 unknown key. */
QHN5876_API int32_t QHN5876_CALL QHN5876Sim_SetState(const char* key, int32_t value);
QHN5876_API int32_t QHN5876_CALL QHN5876Sim_GetState(const char* key, int32_t* value);
/* Any text state by key; GetText cuts to capacity and NUL-terminates. 1 ok, 0 unknown key. */
QHN5876_API int32_t QHN5876_CALL QHN5876Sim_SetText(const char* key, const char* text);
QHN5876_API int32_t QHN5876_CALL QHN5876Sim_GetText(const char* key, char* buffer,
                                                    int32_t capacity);

/* Live inputs (supply voltage, input frequency, ignition, GPI, acceleration, batteries) move
 * while on; on at load, off after Reset. */
QHN5876_API void QHN5876_CALL QHN5876Sim_SetDrift(int32_t on);

/* Events, delivered from the library's own thread to the registered callback while connected;
 * these return without waiting. */
QHN5876_API void QHN5876_CALL QHN5876Sim_FireKey(void);
QHN5876_API void QHN5876_CALL QHN5876Sim_FireSystemAlarm(uint8_t alarms);
QHN5876_API void QHN5876_CALL QHN5876Sim_FireBattery(uint8_t code);
/* Returns when every fired event has been delivered (or dropped because nothing is registered
 * or the library is disconnected). */
QHN5876_API void QHN5876_CALL QHN5876Sim_WaitCallbacksDelivered(void);

/* Power-cycles the device: the last saved settings come back. */
QHN5876_API void QHN5876_CALL QHN5876Sim_PowerCycle(void);

#ifdef __cplusplus
}
#endif

#endif /* QHN5876_SIM_CONTROL_H */
