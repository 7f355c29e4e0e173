#pragma once
// Which phone the code runs on, and pixel scaling by screen density.
#include <windows.h>

// Bit set: 1 Smartphone, 2 Pocket PC, 3 anything else (callers test bits, so an unknown
// platform takes both branches).
enum PlatformBits : int { kSmartphone = 1, kPocketPC = 2, kUnknownPlatform = 3 };

// Computed once per process from the system's platform-type text and cached.
int GetPlatformType();
// The classification of a platform text; `known` is false when the query failed.
int PlatformTypeFromText(const wchar_t* text, bool known);

// (|a|*b + c/2) / c with the sign of a.
int MulDivRound(int a, int b, int c);
// On Pocket PC (and unknown platforms) pixels scaled from 96 dpi to the screen's horizontal
// density, read once per process; on Smartphone unchanged.
int ScaleForDpi(int pixels);
// A screen device capability, or -1 without a screen DC.
int ScreenDeviceCaps(int index);
void RestoreArrowCursor();

// Icon size of list views for the platform and the screen's densities (-1: no screen DC).
int ListIconSizeFor(int platform, int dpiY, int dpiX);
int ListIconSize();

namespace platform_type_internal {
// Forgets the cached type and density, so that a test can change the device and ask again.
void ResetCaches();
}
