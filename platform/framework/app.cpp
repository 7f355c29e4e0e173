/*
 * Keeps a module-wide pointer to the last application object constructed, so the module's entry
 * point can reach it. fw::LibraryMain gives that object the entry point's instance and forwards
 * attach to InitInstance and detach to ExitInstance.
 */
#include "app.h"

namespace {

CWinApp* gApp = nullptr;

}  // namespace

CWinApp::CWinApp(const wchar_t* appName) : m_pszAppName(appName) {
    m_hInstance = fw::ModuleInstance();
    gApp = this;
}

CWinApp::~CWinApp() {
    // The pointer is cleared only when it still names this object, so destroying another object
    // leaves a later-registered one in place.
    if (gApp == this) gApp = nullptr;
}

namespace fw {

HINSTANCE ModuleInstance() {
    // The module that holds this very function, whichever library linked it.
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(&ModuleInstance), &module);
    return module;
}

HINSTANCE ResourceInstance() { return ModuleInstance(); }

BOOL LibraryMain(HINSTANCE instance, DWORD reason) {
    if (reason == DLL_PROCESS_ATTACH) {
        if (gApp) {
            gApp->m_hInstance = instance;
            return gApp->InitInstance();
        }
    } else if (reason == DLL_PROCESS_DETACH) {
        if (gApp) gApp->ExitInstance();
    }
    return TRUE;
}

}  // namespace fw
