// The stand-in "CoreDll.dll": the entries of the target's system library that the suite looks
// up by name at run time. AlphaBlend passes on to the desktop's msimg32; the volume setting's
// AudioUpdateFromRegistry counts its calls in "AudioUpdates" of the device state group "Sound".
#include <windows.h>

#include "device_state/device_section.h"

extern "C" BOOL WINAPI StandInAlphaBlend(HDC dest, int xDest, int yDest, int wDest, int hDest,
                                         HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                                         BLENDFUNCTION blend) {
    return AlphaBlend(dest, xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, blend);
}

extern "C" void WINAPI AudioUpdateFromRegistry() {
    device::Section(L"Sound").Increment(L"AudioUpdates");
}
