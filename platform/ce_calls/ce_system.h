#pragma once
// System calls whose Windows CE behaviour differs from desktop Win32.
#include <windows.h>

// The system-parameters action that reports the platform type text on the target.
#ifndef SPI_GETPLATFORMTYPE
#define SPI_GETPLATFORMTYPE 257
#endif

// SystemParametersInfo as the target has it. SPI_GETPLATFORMTYPE answers from the stand-in
// device's "PlatformType" value ("Smartphone", "PocketPC", ...): it copies the text into
// `pvParam` (uiParam bytes) and fails with ERROR_NOT_SUPPORTED while no type is set.
// Every other action goes to the desktop call.
BOOL CeSystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni);

// GetSystemMetrics as the target has it: SM_CXSCREEN and SM_CYSCREEN answer the phone's
// screen from the stand-in device's "Display" group, "ScreenWidth" (240) and "ScreenHeight"
// (320), in place of the machine's desktop. Every other metric goes to the desktop call.
int CeGetSystemMetrics(int index);

// RegDeleteKey as the target has it: the key goes with all its values and subkeys.
LONG CeRegDeleteKey(HKEY parent, const wchar_t* subKey);

// GetDeviceCaps as the target's display has it. LOGPIXELSX and LOGPIXELSY answer the stand-in
// device's screen density, "Dpi" of its "Display" state, when that is set (a phone's screen is
// 96, 131 or 192 dpi, say); HORZRES and VERTRES of a display context answer the phone's screen
// (CeGetSystemMetrics); every other index, and both densities while "Dpi" is not set, go to
// the desktop call.
int CeGetDeviceCaps(HDC dc, int index);
