#pragma once
// HomeframeHome: the desktop library's one COM object. DoDetails opens the desktop's dialogs
// (the panel chooser, the about page) modally on the caller's thread; DoDetailsEx takes over
// the details openers' "about" and "global" requests by starting Framerun. The object has no
// window, thread or home-screen interface of its own.
#include <windows.h>

#include <string>

#include "comkit/dispatch.h"
#include "comkit/error_info.h"
#include "comkit/object.h"
#include "homeframe_idl.h"
#include "settings_key.h"

class HomeframeHome final
    : public comkit::Object<HomeframeHome, comkit::Dispatch<IHomeframeHome>,
                            comkit::ErrorInfoSupport<IHomeframeHome>> {
public:
    static const comkit::InterfaceEntry* InterfaceMap();

    HomeframeHome();

    // Mode 0 the chooser, 1000 the about page, each unless the re-open guard finds it open
    // (it is then brought forward); any other mode nothing. Returns when the dialog closes;
    // always S_OK. `mainWindow` and `result` are not used.
    STDMETHODIMP DoDetails(LONG mainWindow, LONG type, LONG* result) override;
    // Modes 1000 and 1010 start Framerun ("about", "options") from the install folder and
    // answer S_OK even when the start failed (its box has told the user); any other mode is
    // declined with S_FALSE. Only `type` is used.
    STDMETHODIMP DoDetailsEx(LONG mainWindow, BSTR command, BSTR parameters, LONG type,
                             LONG* result) override;

private:
    // The desktop's version file, read on first need and kept once it is not empty.
    const std::wstring& DesktopVersionText();

    SettingsKey settings_;  // Movarin\Desktop, for the re-open guard
    std::wstring version_;
};
