#pragma once
// The display-orientation call of the target. Its device-mode record is 192 bytes with the
// orientation as the last field, and its orientation flag and angles differ from the desktop
// ones (the desktop DM_DISPLAYORIENTATION is 0x80 and its 270 degrees is 3).
#include <windows.h>

#define CE_DM_DISPLAYORIENTATION 0x00800000
#define CE_DMDO_0 0
#define CE_DMDO_90 1
#define CE_DMDO_180 2
#define CE_DMDO_270 4

struct CeDevMode {
    WCHAR dmDeviceName[32];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
    short dmPaperSize;
    short dmPaperLength;
    short dmPaperWidth;
    short dmScale;
    short dmCopies;
    short dmDefaultSource;
    short dmPrintQuality;
    short dmColor;
    short dmDuplex;
    short dmYResolution;
    short dmTTOption;
    short dmCollate;
    WCHAR dmFormName[32];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmDisplayOrientation;
};
static_assert(sizeof(CeDevMode) == 192, "the target's record is 192 bytes");

// ChangeDisplaySettingsEx of the target for the orientation field. With CDS_TEST the current
// orientation is written into the record; without, the orientation is set (0, 1, 2 or 4, else
// DISP_CHANGE_BADMODE) and added to the "Display" log "Changes". State "Display": Orientation
// (0); Fails (0) makes every call answer DISP_CHANGE_FAILED. A record smaller than 192 bytes
// or without the orientation field answers DISP_CHANGE_BADPARAM.
LONG CeChangeDisplaySettingsEx(const wchar_t* deviceName, CeDevMode* mode, HWND window,
                               DWORD flags, void* param);
