/*
 * Implements the task list service. BeginTasks reads the visible top-level windows and, only when
 * their handles or owning processes changed, stores them, marks the service dirty, reads the
 * process names and sets a cursor. get_NextTask then advances that cursor, turning windows into
 * task objects through TaskForWindow, which skips child windows, untitled windows, system
 * processes and repeated icon paths of one process. The cursor, process names and delivered paths
 * are shared by those two calls, so get_NextTask hands out nothing until BeginTasks has found a
 * change. GetTaskByExeName and MemStat stand apart from the walk.
 */
#include "task_services.h"

#include <cwchar>

#include "device/ce_storage.h"
#include "name_cache.h"
#include "name_cache_state.h"
#include "service_errors.h"
#include "task_object.h"
#include "task_state.h"
#include "text/text_case.h"

namespace {

// Caps the windows one get_NextTask call examines; once that many pass without a task, the call
// ends the walk and answers S_FALSE, and the windows after them wait for a later change.
constexpr int kMaxWindowsPerCall = 200;
constexpr int kTitleChars = 101;  // a title key reads at most 100 characters of text

// The phone's own processes, whose windows are never tasks.
constexpr const wchar_t* kSystemProcessNames[] = {
    L"home.exe",    L"services.exe", L"nk.exe",      L"filesys.exe",
    L"telshell.exe", L"appman.exe",  L"cdial.exe",   L"cprog.exe",
    L"shell32.exe", L"devices.exe",  L"device.exe",  L"gwes.exe"};

// An empty name, which a process missing from the name list gives, matches none of the entries.
bool IsSystemProcess(const std::wstring& exeName) {
    for (const wchar_t* name : kSystemProcessNames)
        if (_wcsicmp(name, exeName.c_str()) == 0) return true;
    return false;
}

// Sign-extends the 32-bit key as TaskState::WindowHandle does, so the key 0xFFFFFFFF comes back as
// the handle -1.
HWND WindowFromKey(ULONG handle) {
    return reinterpret_cast<HWND>(static_cast<LONG_PTR>(static_cast<LONG>(handle)));
}

// The Win32 facility code of the last error; a failure that left no code is still one.
HRESULT LastErrorResult() {
    const DWORD error = GetLastError();
    return error ? HRESULT_FROM_WIN32(error) : E_FAIL;
}

}  // namespace

const comkit::InterfaceEntry* MTaskServices::InterfaceMap() {
    static const comkit::InterfaceEntry map[] = {
        COMKIT_INTERFACE(MTaskServices, IMTaskServices3),
        COMKIT_INTERFACE_AS(MTaskServices, IDispatch, IMTaskServices3),
        COMKIT_INTERFACE(MTaskServices, ISupportErrorInfo),
        COMKIT_END_INTERFACES};
    return map;
}

// Keeps the cache only after its first question has gone through CheckResult.
void MTaskServices::EnsureNameCache() {
    if (nameCache_) return;
    raii::ComPtr<IMNameCache4> cache;
    // Without a cache the service goes on; tasks then find their icons by their processes.
    if (FAILED(MNameCache::CreateInstance(IID_IMNameCache4, cache.put_void()))) return;
    CheckResult(cache->GetIconAndPath(nullptr, nullptr, nullptr));
    nameCache_ = std::move(cache);
}

// Every call drops a walk in progress and clears isDirty_, even when the set turns out unchanged;
// a failed enumeration answers the error and leaves windows_ as it was.
STDMETHODIMP MTaskServices::BeginTasks() {
    return ServiceBoundary([&]() -> HRESULT {
        isDirty_ = 0;
        processNames_.clear();
        walking_ = false;
        EnsureNameCache();

        WindowMap fresh;
        // Passing windows_ as the known map lets listed windows keep their recorded process id
        // without a new lookup.
        if (!ReadVisibleWindows(windows_, &fresh)) return LastErrorResult();
        if (SameWindowSet(windows_, fresh)) return S_FALSE;

        isDirty_ = 1;
        windows_ = std::move(fresh);
        deliveredPaths_.clear();
        // An empty set still counts as a change and sets isDirty_, but starts no walk.
        if (!windows_.empty()) {
            ReadProcessNames(&processNames_);
            cursor_ = windows_.begin();
            walking_ = true;
        }
        return S_OK;
    });
}

// Asks first under the lower-cased executable name followed by the window text, then under the
// name alone: "app.exe" with text "Inbox" asks "app.exeinbox", then "app.exe". An empty key goes
// out as a null name.
std::wstring MTaskServices::IconPathFor(const std::wstring& exeName, const std::wstring& text) {
    if (!nameCache_) throw ServiceFailure{E_POINTER};
    auto ask = [&](const std::wstring& key) {
        raii::Bstr name(key.empty() ? nullptr : key.c_str());
        raii::Bstr path;
        long kind = 0;
        CheckResult(nameCache_->GetIconAndPath(name.get(), &kind, path.put()));
        return std::wstring(path.c_str());
    };
    std::wstring path;
    if (!text.empty()) path = ask(LowerCase(exeName + text));
    if (path.empty()) path = ask(exeName);
    return path;
}

// A child window has WS_CHILD on itself and on every parent up to the listed one, as IsChild
// reads it. Walking the window's own parents, not asking every listed window of its process,
// keeps a walk linear however many windows one program shows; a top-level window, which is
// what the enumeration lists, costs one look at its style.
bool MTaskServices::IsChildOfListedWindow(HWND window, DWORD pid) const {
    for (HWND child = window; GetWindowLongW(child, GWL_STYLE) & WS_CHILD;) {
        const HWND parent = GetAncestor(child, GA_PARENT);
        // A window without a parent ends the climb: no listed window is above it.
        if (!parent) return false;
        const auto listed = windows_.find(static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(parent)));
        // Only a listed ancestor of the same process hides the window; a child of another
        // process's window stays a candidate.
        if (listed != windows_.end() && listed->second == pid) return true;
        child = parent;
    }
    return false;
}

HRESULT MTaskServices::TaskForWindow(HWND window, DWORD pid, IDispatch** task) {
    *task = nullptr;
    const ULONG handle = static_cast<ULONG>(reinterpret_cast<ULONG_PTR>(window));
    // The none values, 0 and all ones, never become tasks.
    if (handle == 0 || handle == 0xFFFFFFFFu) return S_FALSE;
    if (pid == GetCurrentProcessId()) return S_FALSE;
    if (IsChildOfListedWindow(window, pid)) return S_FALSE;
    const std::wstring text = WindowText(window, kTitleChars);
    if (text.empty()) return S_FALSE;

    std::wstring exeName;
    const auto named = processNames_.find(pid);
    if (named != processNames_.end()) {
        if (IsSystemProcess(named->second)) return S_FALSE;
        exeName = named->second;
    }
    const std::wstring path = IconPathFor(exeName, text);
    // Only a non-empty icon path counts against repeats: a second window of the process with the
    // same path answers S_FALSE, while windows without a path are all handed out.
    if (!path.empty()) {
        std::set<std::wstring>& delivered = deliveredPaths_[pid];
        if (!delivered.insert(path).second) return S_FALSE;
    }

    raii::ComPtr<IMTask3> made;
    HRESULT hr = MTask::CreateInstance(IID_IMTask3, made.put_void());
    if (FAILED(hr)) return hr;
    if (!made) return E_FAIL;
    made->put_PID(static_cast<long>(pid));
    if (named != processNames_.end()) {
        raii::Bstr name(exeName.c_str());
        CheckResult(made->put_Name(name.get()));
    }
    CheckResult(made->put_NameCache(nameCache_.get()));
    made->put_WindowHandle(static_cast<long>(handle));
    *task = made.Detach();
    return S_OK;
}

void MTaskServices::EndWalk() {
    walking_ = false;
    processNames_.clear();
}

STDMETHODIMP MTaskServices::get_NextTask(IDispatch** pVal) {
    if (!pVal) return E_POINTER;
    *pVal = nullptr;
    return ServiceBoundary([&]() -> HRESULT {
        for (int examined = 0; walking_ && examined < kMaxWindowsPerCall; ++examined) {
            if (cursor_ == windows_.end()) break;
            // The cursor moves before the window is examined, so a window that fails is not tried
            // again on the next call.
            const auto [handle, pid] = *cursor_++;
            const HRESULT hr = TaskForWindow(WindowFromKey(handle), pid, pVal);
            // A failure answers at once and leaves the walk going for the next call.
            if (FAILED(hr)) return hr;
            if (hr == S_OK) return S_OK;
        }
        // After the walk ends, calls answer S_FALSE until BeginTasks finds a change.
        EndWalk();
        return S_FALSE;
    });
}

STDMETHODIMP MTaskServices::Init() { return S_OK; }

STDMETHODIMP MTaskServices::MemStat(long* MemTotal, long* MemFree, long* PercentFree) {
    if (!MemTotal || !MemFree || !PercentFree) return E_POINTER;
    CeMemoryStatus status = {};
    status.dwLength = sizeof(status);
    // The load is capped at 100 below, so PercentFree stays within 0 to 100: a load of 37 gives
    // 63.
    CeGlobalMemoryStatus(&status);
    *MemTotal = static_cast<long>(status.dwTotalPhys);
    *MemFree = static_cast<long>(status.dwAvailPhys);
    *PercentFree = 100 - static_cast<long>(status.dwMemoryLoad > 100 ? 100 : status.dwMemoryLoad);
    return S_OK;
}

STDMETHODIMP MTaskServices::get_IsDirty(long* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = isDirty_;
    return S_OK;
}
// IsDirty is read-only; only BeginTasks sets it.
STDMETHODIMP MTaskServices::put_IsDirty(long) { return E_NOTIMPL; }

STDMETHODIMP MTaskServices::get_IsIconInProgress(long* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = namecache::ScanInProgress() ? 1 : 0;
    return S_OK;
}
STDMETHODIMP MTaskServices::put_IsIconInProgress(long) { return E_NOTIMPL; }

// The task has a name and the cache but no process or window, so Maximize and Terminate answer
// S_FALSE and Minimize E_FAIL.
STDMETHODIMP MTaskServices::GetTaskByExeName(BSTR bstrExeName, IDispatch** pVal) {
    if (!pVal) return E_POINTER;
    *pVal = nullptr;
    return ServiceBoundary([&]() -> HRESULT {
        raii::ComPtr<IMTask3> made;
        const HRESULT hr = MTask::CreateInstance(IID_IMTask3, made.put_void());
        if (FAILED(hr)) return hr;
        if (!made) return E_FAIL;
        EnsureNameCache();
        CheckResult(made->put_Name(bstrExeName));
        CheckResult(made->put_NameCache(nameCache_.get()));
        *pVal = made.Detach();
        return S_OK;
    });
}
