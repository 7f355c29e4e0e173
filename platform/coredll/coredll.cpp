// The one entry of the target's system library that the launcher looks up by name.
#include <windows.h>

extern "C" BOOL WINAPI StandInAlphaBlend(HDC dest, int xDest, int yDest, int wDest, int hDest,
                                         HDC src, int xSrc, int ySrc, int wSrc, int hSrc,
                                         BLENDFUNCTION blend) {
    return AlphaBlend(dest, xDest, yDest, wDest, hDest, src, xSrc, ySrc, wSrc, hSrc, blend);
}
