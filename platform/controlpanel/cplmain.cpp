// The stand-in control panel's applet library. It answers the applet protocol for a fixed set
// of applets: CPL_INIT, CPL_GETCOUNT, CPL_NEWINQUIRE per applet and CPL_EXIT; running an
// applet (CPL_DBLCLK) does nothing here, since the control panel program is a stand-in too.
#include <windows.h>
#include <cpl.h>

#include <cwchar>

#include "cplmain_ids.h"

namespace {

struct Applet {
    const wchar_t* name;
    const wchar_t* info;
    LONG_PTR data;
};

// The data values are what the real applets hand back: a number per applet.
constexpr Applet kApplets[] = {
    {L"Owner Information", L"Your name and phone number", 1},
    {L"Date and Time", L"Clock and time zone", 2},
    {L"Power", L"Battery and power settings", 3},
    {L"Memory", L"Storage and program memory", 4},
    {L"Sounds", L"Ring tones and notifications", 5},
};
constexpr LONG kAppletCount = sizeof(kApplets) / sizeof(kApplets[0]);

HINSTANCE gModule = nullptr;

LONG Inquire(LPARAM index, NEWCPLINFOW* info) {
    if (!info || index < 0 || index >= kAppletCount) return 1;
    const Applet& applet = kApplets[index];
    ZeroMemory(info, sizeof(*info));
    info->dwSize = sizeof(*info);
    info->lData = applet.data;
    // A shared icon of this library: the caller copies it before the library is freed.
    info->hIcon = LoadIconW(gModule, MAKEINTRESOURCEW(IDI_STANDIN_APPLET));
    wcsncpy(info->szName, applet.name, sizeof(info->szName) / sizeof(wchar_t) - 1);
    wcsncpy(info->szInfo, applet.info, sizeof(info->szInfo) / sizeof(wchar_t) - 1);
    return 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) {
        gModule = module;
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

extern "C" LONG APIENTRY CPlApplet(HWND, UINT message, LPARAM param1, LPARAM param2) {
    switch (message) {
    case CPL_INIT:
        return 1;  // ready
    case CPL_GETCOUNT:
        return kAppletCount;
    case CPL_NEWINQUIRE:
        return Inquire(param1, reinterpret_cast<NEWCPLINFOW*>(param2));
    case CPL_DBLCLK:
    case CPL_STOP:
    case CPL_EXIT:
        return 0;
    default:
        return 0;
    }
}
