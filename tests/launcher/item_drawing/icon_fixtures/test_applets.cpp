// An applet library for the applet list tests: three applets, of which the second refuses
// its inquiry.
#include <windows.h>
#include <cpl.h>

#include <cwchar>

namespace {
HINSTANCE gModule;
}

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH) gModule = module;
    return TRUE;
}

extern "C" __declspec(dllexport) LONG WINAPI CPlApplet(HWND, UINT message, LPARAM index,
                                                       LPARAM info) {
    switch (message) {
    case CPL_INIT: return 1;
    case CPL_GETCOUNT: return 3;
    case CPL_NEWINQUIRE: {
        if (index == 1) return 1;
        auto* inquiry = reinterpret_cast<NEWCPLINFOW*>(info);
        inquiry->lData = 0x1230 + index;
        inquiry->hIcon = LoadIconW(gModule, MAKEINTRESOURCEW(index == 0 ? 1 : 2));
        wcscpy(inquiry->szName, index == 0 ? L"Sounds" : L"Clock");
        return 0;
    }
    default: return 0;
    }
}
