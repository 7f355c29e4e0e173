#pragma once
// The system actions of the launcher's status items and the free operations behind them:
// sound mode and volume, display rotation, soft reset, power off and the radio toggles. Every
// one runs on the host's thread; rotations and radio switches hand their slow part to the
// item's workers and return at once. The touch feedback's vibration and LEDs are shared with
// the dialer (vibration.h).
#include <windows.h>

#include "vibration.h"

class LauncherItem;

// Sets the sound profile of all sounds to a ring mode (kRingOn, kRingVibrate, kRingOff) without
// any interface. True when the call succeeded.
bool SetSoundMode(int ringMode);
// Clamps to 0..100 and sets the wave-out volume, its stored form in HKCU "ControlPanel\Volume"
// (when that key exists), asks the audio driver to reread it and tells every window.
void SetVolume(int percent);

// on -> vibrate -> off -> on, from the item's reading; unknown changes nothing.
void CycleRingMode(LauncherItem& item);
// 20 points up (to 100 from 81 and above), turning the sound on first when it is not.
void VolumeUp(LauncherItem& item);
// 20 points down (to 0 below 20).
void VolumeDown(LauncherItem& item);
// Turns the display to `orientation` (1, 2 or 4), or upright when it is already there.
void RotateDisplay(LauncherItem& item, int orientation);
// Asks first; only Yes resets the phone.
void SoftReset(LauncherItem& item);
// Presses the power key.
void PowerOff();
// Starts switching the item's radio (kinds 30, 31, 33) unless a switch of it is under way.
void ToggleRadio(LauncherItem& item);
