/*
 * Works out which platform the device is and caches the answer; on Pocket PC and unknown platforms
 * it scales pixel sizes from 96 dpi to the screen's horizontal density. Two file-scope caches use
 * -1 to mean not read yet: the platform type and the horizontal density. ResetCaches puts both
 * back to -1. ListIconSize reads both densities again on every call.
 */
#include "platform_type.h"

#include "ce_calls/ce_system.h"

namespace {

int gPlatformType = -1;
int gDpiX = -1;

}  // namespace

int PlatformTypeFromText(const wchar_t* text, bool known) {
    // A failed query or a null text gives the unknown value 3, which has both platform bits set.
    if (!known || !text) return kUnknownPlatform;
    if (_wcsicmp(text, L"Smartphone") == 0) return kSmartphone;
    if (_wcsicmp(text, L"PocketPC") == 0 || _wcsicmp(text, L"Pocket PC") == 0 ||
        _wcsicmp(text, L"Palm PC2") == 0)
        return kPocketPC;
    return kUnknownPlatform;
}

int GetPlatformType() {
    if (gPlatformType != -1) return gPlatformType;
    wchar_t text[260] = {};
    const bool known = CeSystemParametersInfo(SPI_GETPLATFORMTYPE, sizeof(text), text, 0) != FALSE;
    // The last unit is forced to zero in case the system filled the whole buffer.
    text[259] = L'\0';
    gPlatformType = PlatformTypeFromText(text, known);
    return gPlatformType;
}

int MulDivRound(int a, int b, int c) {
    const bool negative = a < 0;
    const int magnitude = negative ? -a : a;
    // Rounds half away from zero. For example, MulDivRound(-10, 131, 96) takes magnitude 10 and
    // computes (1310 + 48) / 96 = 14, then returns -14.
    const int r = (magnitude * b + c / 2) / c;
    return negative ? -r : r;
}

int ScreenDeviceCaps(int index) {
    HDC dc = GetDC(nullptr);
    if (!dc) return -1;
    const int value = CeGetDeviceCaps(dc, index);
    ReleaseDC(nullptr, dc);
    return value;
}

int ScaleForDpi(int pixels) {
    if (!(GetPlatformType() & kPocketPC)) return pixels;
    // When no screen DC can be had, gDpiX stays -1 and the density is read again on the next call.
    if (gDpiX == -1) gDpiX = ScreenDeviceCaps(LOGPIXELSX);
    return MulDivRound(pixels, gDpiX, 96);
}

void RestoreArrowCursor() { SetCursor(LoadCursor(nullptr, IDC_ARROW)); }

int ListIconSizeFor(int platform, int dpiY, int dpiX) {
    const bool pocket = (platform & kPocketPC) != 0;
    int s = pocket ? (32 * dpiY + 48) / 96 : 16 * (dpiY + 3) / 96;
    if (s < 16) {
        s = dpiX > 140 ? 64 : dpiX > 100 ? 48 : 32;
        if (!pocket) s /= 2;
    }
    return pocket ? s / 2 : s;
}

int ListIconSize() {
    return ListIconSizeFor(GetPlatformType(), ScreenDeviceCaps(LOGPIXELSY), ScreenDeviceCaps(LOGPIXELSX));
}

namespace platform_type_internal {
void ResetCaches() {
    gPlatformType = -1;
    gDpiX = -1;
}
}  // namespace platform_type_internal
