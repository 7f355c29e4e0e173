#pragma once
// The application object and the module it lives in. Each library (and each program) that
// links the framework has its own copy of this state, so a library's dialogs and strings are
// found in that library's own resources.
#include <windows.h>

// The one application object of a module, normally a static object of the library. Its
// start-up and exit run from the module's entry point (fw::LibraryMain).
class CWinApp {
public:
    explicit CWinApp(const wchar_t* appName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }

    HINSTANCE m_hInstance = nullptr;
    const wchar_t* m_pszAppName = nullptr;
};

namespace fw {

// The module (library or program) that this code is linked into.
HINSTANCE ModuleInstance();
// Where dialog templates, menus, menu bars and strings are loaded from: the module itself.
HINSTANCE ResourceInstance();

// The framework's part of a library's entry point; DllMain forwards its arguments here.
// Attach: records the instance and runs the application object's InitInstance (its result is
// the entry point's). Detach: runs ExitInstance.
BOOL LibraryMain(HINSTANCE instance, DWORD reason);

}  // namespace fw
