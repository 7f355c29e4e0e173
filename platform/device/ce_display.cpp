/*
 * Emulates the target's orientation change against the "Display" group: a test call reports the
 * stored orientation, and a real call validates the angle, stores it and logs it.
 */
#include "device/ce_display.h"

#include "device_state/device_section.h"
#include "text/text_format.h"

LONG CeChangeDisplaySettingsEx(const wchar_t* /*deviceName*/, CeDevMode* mode, HWND /*window*/,
                               DWORD flags, void* /*param*/) {
    const device::Section display(L"Display");
    // Fails is checked before the record is looked at, so even a null record answers
    // DISP_CHANGE_FAILED.
    if (display.ReadDword(L"Fails", 0)) return DISP_CHANGE_FAILED;
    if (!mode || mode->dmSize < sizeof(CeDevMode) || !(mode->dmFields & CE_DM_DISPLAYORIENTATION))
        return DISP_CHANGE_BADPARAM;
    if (flags & CDS_TEST) {
        // Test mode reports the stored value without checking it against the four angles.
        mode->dmDisplayOrientation = display.ReadDword(L"Orientation", CE_DMDO_0);
        return DISP_CHANGE_SUCCESSFUL;
    }
    const DWORD target = mode->dmDisplayOrientation;
    // The desktop value 3 for 270 degrees is refused here, because the target uses 4.
    if (target != CE_DMDO_0 && target != CE_DMDO_90 && target != CE_DMDO_180 &&
        target != CE_DMDO_270)
        return DISP_CHANGE_BADMODE;
    display.WriteDword(L"Orientation", target);
    display.AppendLog(L"Changes", FormatText(L"%u", target));
    return DISP_CHANGE_SUCCESSFUL;
}
