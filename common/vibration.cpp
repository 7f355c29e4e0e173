/*
 * Gives touch feedback in one of two ways: the shell's vibrate call, or a notification LED
 * switched on for the duration while the calling thread runs one priority step higher.
 */
#include "vibration.h"

#include "ce_calls/ce_thread.h"
#include "device/ce_sound.h"

namespace {

void SetLed(int index, int offOnBlink) {
    if (index == -1) {
        NLED_COUNT_INFO count{};
        NLedGetDeviceInfo(NLED_COUNT_INFO_ID, &count);
        // The last LED's index; when no LED is reported, 1 is used.
        index = int(count.cLeds) - 1;
        if (index < 0) index = 1;
    }
    NLED_SETTINGS_INFO settings{};
    settings.LedNum = UINT(index);
    settings.OffOnBlink = offOnBlink;
    NLedSetDevice(NLED_SETTINGS_INFO_ID, &settings);
}

}  // namespace

void Vibrate(int platformFlag, DWORD milliseconds) {
    if (platformFlag == 0) {
        ::Vibrate(0, nullptr, TRUE, milliseconds);
        return;
    }
    HANDLE self = GetCurrentThread();
    const int priority = CeGetThreadPriority(self);
    // On CE a lower number is a higher priority; at 0 or 1 nothing changes, and the old priority
    // is restored only when the raise succeeded.
    const bool raised = priority >= 2 && CeSetThreadPriority(self, priority - 1);
    LedOn(-1);
    Sleep(milliseconds);
    LedOff(-1);
    if (raised) CeSetThreadPriority(self, priority);
}

void LedOn(int index) { SetLed(index, 1); }
void LedOff(int index) { SetLed(index, 0); }
