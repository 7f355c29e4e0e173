#pragma once
// The touch feedback's vibration, shared by the panels that vibrate on a touch, and the
// notification LEDs it drives.
#include <windows.h>

// Flag 0 (Smartphone) uses the shell's vibrate call; any other (a touch screen) the vibrator
// LED for `milliseconds`, with the calling thread raised one step meanwhile.
void Vibrate(int platformFlag, DWORD milliseconds);
// Notification LED `index` on or off; -1 is the last LED.
void LedOn(int index);
void LedOff(int index);
