#pragma once
// The registration flow shared by the three panel libraries: DllRegisterServer runs the COM
// registration, then RegisterPanel; DllUnregisterServer runs UnregisterPanel, then the COM
// unregistration. Of the home-screen steps only a scheme that cannot be written or read
// changes the result (and then unregistration leaves the classes registered).
#include <windows.h>

#include "home_installer.h"

struct PanelRegistration {
    const HomeInstallerTexts* installer;
    const wchar_t* installCompany;  // install key holding "ProductName": company, product
    const wchar_t* installProduct;
    const wchar_t* settingsProduct;  // settings key (company "Movarin") holding "IsDesktop"
    DWORD waitAfterUninstall;        // ms before the broadcast that follows the removal
    UINT questionId;                 // keep-settings question, a string resource
    const wchar_t* questionText;     // its English text, used when the resource is absent
    const wchar_t* caption;
    const wchar_t* extraKeyOnNo;  // a second settings key (company "Movarin"), asked about too
    // Writes the panel's first data at registration (the launcher's default items, the
    // dialer's contacts): S_OK (S_FALSE when there was nothing to write) or why it failed. The
    // panel's library sets it, null for none.
    HRESULT (*prepareFirstData)();
};

extern const PanelRegistration kLauncherRegistration;
extern const PanelRegistration kDialerRegistration;
extern const PanelRegistration kTaskManagerRegistration;

// `panel` with the first-data step of the library that registers it.
inline PanelRegistration WithFirstData(PanelRegistration panel, HRESULT (*prepareFirstData)()) {
    panel.prepareFirstData = prepareFirstData;
    return panel;
}

// After the COM registration: the first data, the panel put on the home or Today screen (the
// record's DLL path from `module`), a pause and the settings-change broadcast. Returns
// `comResult`, except when that succeeded and a step failed: the first data could not be
// written, the Smartphone scheme's new file could not be written or would not load, or a step
// ended in an exception. Then that failure, with its text as the thread's error information
// and as a line on the registering program's standard error, when it has one
// (ReportRegistrationFailure). The steps after a failed one still run.
HRESULT RegisterPanel(const PanelRegistration& panel, HMODULE module, HRESULT comResult);

// Before the COM unregistration: the panel taken off the home or Today screen, a pause and the
// broadcast, then, when the panel's settings key or its second key holds a value or subkey and
// the desktop product did not mark it ("IsDesktop"), the question whether to keep them; on No
// both keys go. When the Smartphone scheme still names the panel (it cannot be read or
// rewritten, say while another program holds it open) nothing more is done: the failure is
// returned, with the scheme file and the reason as the thread's error information and a line
// on the registering program's standard error, as registration does; so is a step that ended
// in an exception.
HRESULT UnregisterPanel(const PanelRegistration& panel);
// DllUnregisterServer of a panel: UnregisterPanel, then, only when that succeeded, the COM
// unregistration `unregisterClasses`, whose result is returned. A panel still on the home
// screen so stays registered, and a later removal can finish.
HRESULT UnregisterPanelServer(const PanelRegistration& panel, HRESULT (*unregisterClasses)());
