#pragma once
// MNameCache: which program file or shortcut gives a running program its icon, and which
// shortcut names it, from the process-wide maps of the program scan (name_cache_state.h).
// Each object's first question starts the first scan. A name missing after a scan starts one
// more scan only when that could find more (a folder of the scan changed, or its result is
// older than a minute); a miss counts for the name's program file, so that a program's new
// window titles start no scan, and the programs known missing are few.
#include <windows.h>

#include "comkit/dispatch.h"
#include "comkit/object.h"
#include "procwatch_idl.h"

class MNameCache : public comkit::Object<MNameCache, comkit::Dispatch<IMNameCache4>> {
public:
    static const comkit::InterfaceEntry* InterfaceMap();

    MNameCache() = default;
    // Stops a running scan (of any object: the scan is shared) and waits for it a little.
    ~MNameCache() override;

    STDMETHODIMP GetIconAndPath(BSTR pName, long* iIcon, BSTR* pPath) override;
    STDMETHODIMP GetName(BSTR pNameExe, BSTR* pName) override;

private:
    enum State { kFresh = 0, kStarted = 1 };
    State state_ = kFresh;
};
