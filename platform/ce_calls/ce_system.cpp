/*
 * Answers the platform type, the screen's size and the screen's density from the device state's
 * values, read again on each call, and passes every other request to the desktop call.
 * CeGetDeviceCaps takes a display's resolution from CeGetSystemMetrics, so both report the same
 * screen.
 */
#include "ce_calls/ce_system.h"

#include <string>

#include "device_state/device_section.h"
#include "device_state/device_state.h"

BOOL CeSystemParametersInfo(UINT uiAction, UINT uiParam, void* pvParam, UINT fWinIni) {
    if (uiAction != SPI_GETPLATFORMTYPE)
        return SystemParametersInfoW(uiAction, uiParam, pvParam, fWinIni);

    std::wstring type;
    // A null buffer and an unset type both fail with ERROR_NOT_SUPPORTED. The type is read before
    // the size check, so pvParam is never written on failure.
    if (!pvParam || !device::ReadString(L"PlatformType", type)) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // uiParam counts bytes, terminator included. "PocketPC" has 8 characters, so with a 2-byte
    // wchar_t it needs (8+1)*2 = 18 bytes, and uiParam 16 fails.
    const size_t bytes = (type.size() + 1) * sizeof(wchar_t);
    if (bytes > uiParam) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    memcpy(pvParam, type.c_str(), bytes);
    return TRUE;
}

int CeGetSystemMetrics(int index) {
    if (index == SM_CXSCREEN)
        return static_cast<int>(device::Section(L"Display").ReadDword(L"ScreenWidth", 240));
    if (index == SM_CYSCREEN)
        return static_cast<int>(device::Section(L"Display").ReadDword(L"ScreenHeight", 320));
    return GetSystemMetrics(index);
}

LONG CeRegDeleteKey(HKEY parent, const wchar_t* subKey) {
    // A null or empty subKey would make RegDeleteTreeW empty `parent` itself.
    if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
    const LONG tree = RegDeleteTreeW(parent, subKey);
    if (tree != ERROR_SUCCESS) return tree;
    // RegDeleteTree empties the key; the key itself still has to go.
    return RegDeleteKeyW(parent, subKey);
}

int CeGetDeviceCaps(HDC dc, int index) {
    if (index == LOGPIXELSX || index == LOGPIXELSY) {
        const DWORD dpi = device::Section(L"Display").ReadDword(L"Dpi", 0);
        if (dpi != 0) return static_cast<int>(dpi);
    }
    // The display's size in pixels is the phone's screen; a printer's stays its own.
    if ((index == HORZRES || index == VERTRES) && GetDeviceCaps(dc, TECHNOLOGY) == DT_RASDISPLAY)
        return CeGetSystemMetrics(index == HORZRES ? SM_CXSCREEN : SM_CYSCREEN);
    return GetDeviceCaps(dc, index);
}
