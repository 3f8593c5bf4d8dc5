/* Device control library QHN5876: reads and sets what the vehicle computer's MCU controls.
 *
 * Every function returning int32_t reports 1 for success and anything else for failure;
 * Get_BIOS_Version alone returns a one-byte truth value (nonzero for success). A failed call
 * changes nothing on the device and writes nothing through its pointers. Get_BIOS_Version and
 * Get_DLL_Version work at any time, the three callback registrations too; every other call needs
 * Connect first and fails while not connected. Texts written into a caller's buffer are cut to
 * the buffer's capacity and always NUL-terminated.
 *
 * Callbacks come from a thread of the library; none is delivered after Disconnect has returned.
 */
#ifndef QHN5876_H
#define QHN5876_H

#include <stdint.h>

#ifndef __cplusplus
#include <uchar.h>
#endif

/* Windows linkage: QHN5876_BUILDING while the library itself is built (export);
 * QHN5876_IMPORT where the library is linked as a DLL (the DLL's build target sets it for its
 * users); neither where the functions may come from a static library or a test's fake (a call
 * without the import attribute still reaches a DLL, through its import library). */
#if defined(_WIN32)
#if defined(QHN5876_BUILDING)
#define QHN5876_API __declspec(dllexport)
#elif defined(QHN5876_IMPORT)
#define QHN5876_API __declspec(dllimport)
#else
#define QHN5876_API
#endif
#define QHN5876_CALL __stdcall
#else
#define QHN5876_API __attribute__((visibility("default")))
#define QHN5876_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Callbacks: the sleep key was pressed; system alarms (bit 0 over voltage, bit 1 lower voltage,
 * bit 2 over temperature, bit 3 lower temperature); battery alarm (1 low battery, 2 over
 * temperature, 3 both). */
typedef void(QHN5876_CALL* KeyCallBack)(void);
typedef void(QHN5876_CALL* SystemAlarmCallBack)(uint8_t alarms);
typedef void(QHN5876_CALL* BatteryCallBack)(uint8_t code);

/* ---- Library and connection ---- */

/* Opens the link to the device; 1 also when already connected. */
QHN5876_API int32_t QHN5876_CALL Connect(void);
/* Closes the link; waits for a callback in progress to return. */
QHN5876_API int32_t QHN5876_CALL Disconnect(void);
QHN5876_API int32_t QHN5876_CALL Get_DLL_Version(int32_t* major, int32_t* minor);
/* Saves the current settings to the device's flash; a power cycle restores them. */
QHN5876_API int32_t QHN5876_CALL SetFlashUpdate(void);

/* Each takes one callback (NULL unregisters); 1 always unless made to fail. */
QHN5876_API int32_t QHN5876_CALL RegisterKeyCallBackFunction(KeyCallBack callback);
QHN5876_API int32_t QHN5876_CALL RegisterSystemAlarmCallBackFunction(SystemAlarmCallBack callback);
QHN5876_API int32_t QHN5876_CALL RegisterBatteryCallBackFunction(BatteryCallBack callback);

/* ---- Identity, live inputs, radios, watchdog ---- */

/* The computer's BIOS version text; nonzero on success. */
QHN5876_API uint8_t QHN5876_CALL Get_BIOS_Version(char* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL GetMCUVersion(int32_t* version);
/* Hardware revision: 0 is "A", 1 is "B", ... */
QHN5876_API int32_t QHN5876_CALL GetHWVersion(int32_t* revision);
/* 0 off, 1 on. */
QHN5876_API int32_t QHN5876_CALL GetIgnitionStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL GetSupplyVoltage(int32_t* millivolts);
QHN5876_API int32_t QHN5876_CALL GetInputFrequency(int32_t* hertz);
/* 0 waterproof I/O board, 1 standard I/O board. */
QHN5876_API int32_t QHN5876_CALL GetIOBoardID(int32_t* board);

/* Switches below are 0 (disable) or 1 (enable). */
QHN5876_API int32_t QHN5876_CALL GetWWANStatus(int32_t* power, int32_t* wakeup);
QHN5876_API int32_t QHN5876_CALL SetWWANControl(int32_t power, int32_t wakeup);
/* SIM card slot 0 or 1. */
QHN5876_API int32_t QHN5876_CALL GetSIMCardStatus(int32_t* slot);
QHN5876_API int32_t QHN5876_CALL SetSIMCardSelect(int32_t slot);
/* Wi-Fi modules 1 to 3, then the antenna power of modules 1 to 3. */
QHN5876_API int32_t QHN5876_CALL GetWiFiStatus(int32_t* wifi1, int32_t* wifi2, int32_t* wifi3,
                                               int32_t* extra1, int32_t* extra2, int32_t* extra3);
QHN5876_API int32_t QHN5876_CALL SetWiFiControl(int32_t wifi1, int32_t wifi2, int32_t wifi3,
                                                int32_t extra1, int32_t extra2, int32_t extra3);
QHN5876_API int32_t QHN5876_CALL GetBTStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetBTControl(int32_t state);
QHN5876_API int32_t QHN5876_CALL GetGPSStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetGPSControl(int32_t state);
/* Watchdog timeout 3 to 255 seconds. */
QHN5876_API int32_t QHN5876_CALL GetWatchdogConfig(int32_t* enabled, int32_t* timeoutSeconds);
QHN5876_API int32_t QHN5876_CALL SetWatchdogControl(int32_t enable);
QHN5876_API int32_t QHN5876_CALL SetWatchdogTimer(int32_t seconds);

/* ---- Display, audio, I/O, heater, video ---- */

/* Brightness and volume 0 to 10. */
QHN5876_API int32_t QHN5876_CALL GetPanelBrightness(int32_t* brightness);
QHN5876_API int32_t QHN5876_CALL SetPanelBrightness(int32_t brightness);
QHN5876_API int32_t QHN5876_CALL GetAutoBacklightStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetAutoBacklightControl(int32_t state);
QHN5876_API int32_t QHN5876_CALL GetAudioVolume(int32_t* volume);
QHN5876_API int32_t QHN5876_CALL SetAudioVolume(int32_t volume);
/* 0 unmuted, 1 muted. */
QHN5876_API int32_t QHN5876_CALL GetAudioMuteStatus(int32_t* speaker, int32_t* lineOut);
QHN5876_API int32_t QHN5876_CALL SetAudioMuteControl(int32_t speaker, int32_t lineOut);
/* Levels 0 low, 1 high. */
QHN5876_API int32_t QHN5876_CALL GetGPOStatus(int32_t* gpo1, int32_t* gpo2);
QHN5876_API int32_t QHN5876_CALL SetGPOControl(int32_t gpo1, int32_t gpo2);
QHN5876_API int32_t QHN5876_CALL GetGPIStatus(int32_t* gpi1, int32_t* gpi2);
QHN5876_API int32_t QHN5876_CALL GetWakeOnLanStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetWakeOnLanControl(int32_t state);
QHN5876_API int32_t QHN5876_CALL GetExternal12VStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetExternal12VControl(int32_t state);
QHN5876_API int32_t QHN5876_CALL GetHeaterStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetHeaterControl(int32_t state);
/* 0 off, 1 on. */
QHN5876_API int32_t QHN5876_CALL GetHeaterPowerStatus(int32_t* power);
QHN5876_API int32_t QHN5876_CALL SetHeaterPowerControl(int32_t power);
/* 0 automatic, 1 manual. */
QHN5876_API int32_t QHN5876_CALL GetVideoControlMode(int32_t* mode);
QHN5876_API int32_t QHN5876_CALL SetVideoControlMode(int32_t mode);
/* 0 LVDS, 1 to 3 CVBS1 to CVBS3. */
QHN5876_API int32_t QHN5876_CALL GetVideoInputSource(int32_t* source);
QHN5876_API int32_t QHN5876_CALL SetVideoInputSource(int32_t source);

/* ---- Power protection, delay times, RTC wake-up ---- */

/* 0 9-60 V, 1 reserved, 2 24 V, 3 12 V. */
QHN5876_API int32_t QHN5876_CALL GetPowerType(int32_t* type);
/* Startup/shutdown voltage level 0 to 3. */
QHN5876_API int32_t QHN5876_CALL GetStartupShutdownOption(int32_t* level);
QHN5876_API int32_t QHN5876_CALL SetStartupShutdownOption(int32_t level);
/* Delay times 0 to 7 (positions in the delay table), switches 0 or 1. The getter returns both
 * delay times first; the setter takes each delay time before its switch. */
QHN5876_API int32_t QHN5876_CALL GetDelayTimeOption(int32_t* powerOffDelay, int32_t* powerOnDelay,
                                                    int32_t* delayOffSwitch,
                                                    int32_t* delayOnSwitch);
QHN5876_API int32_t QHN5876_CALL SetDelayTimeOption(int32_t powerOffDelay, int32_t delayOffSwitch,
                                                    int32_t powerOnDelay, int32_t delayOnSwitch);
QHN5876_API int32_t QHN5876_CALL GetRTCStatus(int32_t* alarmSwitch);
QHN5876_API int32_t QHN5876_CALL SetRTCControl(int32_t alarmSwitch);
/* Time of day of the RTC and of the wake-up alarm: hour 0-23, minute and second 0-59. */
QHN5876_API int32_t QHN5876_CALL SetRTCTimer(int32_t hour, int32_t minute, int32_t second);
QHN5876_API int32_t QHN5876_CALL GetAlarmTimer(int32_t* hour, int32_t* minute, int32_t* second);
QHN5876_API int32_t QHN5876_CALL SetAlarmTimer(int32_t hour, int32_t minute, int32_t second);

/* ---- G-sensor ---- */

/* Reads count consecutive registers from firstRegister, one byte each into buffer. */
QHN5876_API int32_t QHN5876_CALL GetGsensorData(int32_t firstRegister, uint8_t* buffer,
                                                int32_t count);
/* Writes count consecutive writable registers from firstRegister. */
QHN5876_API int32_t QHN5876_CALL SetGsensorData(int32_t firstRegister, const uint8_t* data,
                                                int32_t count);

/* ---- iButton: 50 slots of 8-byte key records (family, six serial bytes, CRC) ---- */

QHN5876_API int32_t QHN5876_CALL GetiButtonStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetiButtonControl(int32_t state);
/* count records of 8 bytes from slot firstSlot (0 to 49). */
QHN5876_API int32_t QHN5876_CALL GetiButtonKey(int32_t firstSlot, uint8_t* buffer, int32_t count);
QHN5876_API int32_t QHN5876_CALL SetiButtonKey(int32_t firstSlot, const uint8_t* records,
                                               int32_t count);

/* ---- RFID: 10 slots of card numbers ---- */

QHN5876_API int32_t QHN5876_CALL GetRFIDStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetRFIDControl(int32_t state);
/* count records of 13 bytes from slot firstSlot (0 to 9), each a NUL-terminated card number of
 * at most 12 characters. */
QHN5876_API int32_t QHN5876_CALL GetRFIDKey(int32_t firstSlot, char* buffer, int32_t count);
/* With count 1 the card number is the NUL-terminated text at cardNumbers; with a larger count,
 * count records of 13 bytes. */
QHN5876_API int32_t QHN5876_CALL SetRFIDKey(int32_t firstSlot, const char* cardNumbers,
                                            int32_t count);

/* ---- Tracker and SMS ---- */

/* Text setters take the text and its length in bytes (without a NUL); getters a buffer and its
 * capacity. */
QHN5876_API int32_t QHN5876_CALL Get3GAPN(char* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL Set3GAPN(const char* text, int32_t length);
/* DNS server index 0 or 1, dotted IPv4 text. */
QHN5876_API int32_t QHN5876_CALL Get3GDNS(int32_t index, char* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL Set3GDNS(int32_t index, const char* text, int32_t length);
QHN5876_API int32_t QHN5876_CALL Get3GServerIP(char* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL SetServerIP(const char* text, int32_t length);
/* Port 0 to 65535. */
QHN5876_API int32_t QHN5876_CALL Get3GServerPort(int32_t* port);
QHN5876_API int32_t QHN5876_CALL SetServerPort(int32_t port);
QHN5876_API int32_t QHN5876_CALL GetMachineName(char* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL SetMachineName(const char* text, int32_t length);
/* count records of 20 bytes from slot firstSlot (0 to 9), each a NUL-terminated phone number of
 * at most 19 characters. */
QHN5876_API int32_t QHN5876_CALL GetPhoneNumber(int32_t firstSlot, char* records, int32_t count);
QHN5876_API int32_t QHN5876_CALL SetPhoneNumber(int32_t firstSlot, const char* records,
                                                int32_t count);
QHN5876_API int32_t QHN5876_CALL GetIMEI(char* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL GetTrackerStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetTrackerControl(int32_t state);
/* 0 event, 1 continuous and event. */
QHN5876_API int32_t QHN5876_CALL GetTrackerMode(int32_t* mode);
QHN5876_API int32_t QHN5876_CALL SetTrackerMode(int32_t mode);
/* Activation time in seconds, 1 to 3600. */
QHN5876_API int32_t QHN5876_CALL GetTrackerDelayTime(int32_t* seconds);
QHN5876_API int32_t QHN5876_CALL SetTrackerDelayTime(int32_t seconds);
/* Send period in seconds, 1 to 86400. */
QHN5876_API int32_t QHN5876_CALL GetTrackerResponseTime(int32_t* seconds);
QHN5876_API int32_t QHN5876_CALL SetTrackerResponseTime(int32_t seconds);
/* Acceleration threshold 0 to 255 (62.5 mg per count). */
QHN5876_API int32_t QHN5876_CALL GetTrackerThreshtap(int32_t* threshold);
QHN5876_API int32_t QHN5876_CALL SetTrackerThreshtap(int32_t threshold);
/* Tilt threshold 0 to 255 (256 times the sine of the angle). */
QHN5876_API int32_t QHN5876_CALL GetTrackerAngle(int32_t* angle);
QHN5876_API int32_t QHN5876_CALL SetTrackerAngle(int32_t angle);
QHN5876_API int32_t QHN5876_CALL GetSMSStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL SetSMSControl(int32_t state);
/* 0 8-bit text, 1 UTF-16 text. */
QHN5876_API int32_t QHN5876_CALL GetSMSCodingType(int32_t* coding);
QHN5876_API int32_t QHN5876_CALL SetSMSCodingType(int32_t coding);
/* At most 127 bytes. */
QHN5876_API int32_t QHN5876_CALL GetSMSContent_ASCII(char* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL SetSMSContent_ASCII(const char* text, int32_t length);
/* At most 63 UTF-16 code units; capacity and length in code units. */
QHN5876_API int32_t QHN5876_CALL GetSMSContent_Unicode(char16_t* buffer, int32_t capacity);
QHN5876_API int32_t QHN5876_CALL SetSMSContent_Unicode(const char16_t* text, int32_t length);

/* ---- Batteries ---- */

/* 0 not present, 1 charge finished, 2 charging, 3 discharging, 4 charge stopped. */
QHN5876_API int32_t QHN5876_CALL GetBackupBatteryStatus(int32_t* state);
QHN5876_API int32_t QHN5876_CALL GetSmartBatteryVoltage(int32_t* millivolts);
QHN5876_API int32_t QHN5876_CALL GetSmartBatteryTemperature(int32_t* celsius);
/* Remaining capacity in percent. */
QHN5876_API int32_t QHN5876_CALL GetSmartBatteryCapacity(int32_t* percent);

#ifdef __cplusplus
}
#endif

#endif /* QHN5876_H */
