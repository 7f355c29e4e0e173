#pragma once
// MTaskServices: the task list service. On each refresh its client asks whether the set of
// visible top-level windows changed; after a change it hands out one task object per program
// window, at most one per program icon and process, leaving out the phone's own system
// processes and the client's own windows. It also answers the memory status.
//
// Used by one client thread at a time; it holds no lock and never waits for the name
// cache's scan.
#include <windows.h>

#include <set>
#include <string>
#include <unordered_map>

#include "comkit/dispatch.h"
#include "comkit/error_info.h"
#include "comkit/object.h"
#include "procwatch_idl.h"
#include "process_names.h"
#include "owners/raii.h"
#include "window_set.h"

class MTaskServices
    : public comkit::Object<MTaskServices, comkit::Dispatch<IMTaskServices3>,
                            comkit::ErrorInfoSupport<IMTaskServices3>> {
public:
    static const comkit::InterfaceEntry* InterfaceMap();

    STDMETHODIMP BeginTasks() override;
    STDMETHODIMP get_NextTask(IDispatch** pVal) override;
    STDMETHODIMP Init() override;
    STDMETHODIMP MemStat(long* MemTotal, long* MemFree, long* PercentFree) override;
    STDMETHODIMP get_IsDirty(long* pVal) override;
    STDMETHODIMP put_IsDirty(long newVal) override;
    STDMETHODIMP get_IsIconInProgress(long* pVal) override;
    STDMETHODIMP put_IsIconInProgress(long newVal) override;
    STDMETHODIMP GetTaskByExeName(BSTR bstrExeName, IDispatch** pVal) override;

private:
    // Creates the name cache on first need; its first question starts the program scan.
    void EnsureNameCache();
    // The task for the window at the cursor, or null when the window is not shown as one.
    HRESULT TaskForWindow(HWND window, DWORD pid, IDispatch** task);
    // Whether `window` is a child of another listed window of process `pid`.
    bool IsChildOfListedWindow(HWND window, DWORD pid) const;
    std::wstring IconPathFor(const std::wstring& exeName, const std::wstring& text);
    void EndWalk();

    WindowMap windows_;
    ProcessNames processNames_;
    // Every icon path handed out per process since the window set last changed.
    std::unordered_map<DWORD, std::set<std::wstring>> deliveredPaths_;
    WindowMap::const_iterator cursor_;
    bool walking_ = false;
    long isDirty_ = 0;
    raii::ComPtr<IMNameCache4> nameCache_;
};
