/*
 * Implements the task object's COM properties over one TaskState. The plain properties read and
 * write its fields, while the icons, the title and the window actions hand the state to TaskIcon,
 * TaskTitle and the task window functions. Getters answer E_POINTER for a null out pointer. Text
 * properties keep their own BSTR copies, so a later free on either side leaves the other intact.
 * Reading either icon can change IsIconInProgress and MultiProcessName.
 */
#include "task_object.h"

#include "task_icon.h"
#include "task_window.h"
#include "virtual_size.h"

namespace {

HRESULT GetLong(long value, long* out) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

// A new copy for the caller; null when unset.
HRESULT GetText(const raii::Bstr& value, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!value.get()) return S_OK;
    *out = SysAllocStringLen(value.get(), SysStringLen(value.get()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT PutText(raii::Bstr& value, BSTR text) {
    // The copy is built apart and moved in only after it succeeds: on E_OUTOFMEMORY the old value
    // stays, while a null text clears the value.
    raii::Bstr copy;
    if (text) {
        *copy.put() = SysAllocStringLen(text, SysStringLen(text));
        if (!copy.get()) return E_OUTOFMEMORY;
    }
    value = std::move(copy);
    return S_OK;
}

}  // namespace

const comkit::InterfaceEntry* MTask::InterfaceMap() {
    // IMTask2 and IDispatch are both listed as IMTask3.
    static const comkit::InterfaceEntry map[] = {
        COMKIT_INTERFACE_AS(MTask, IMTask2, IMTask3),
        COMKIT_INTERFACE(MTask, IMTask3),
        COMKIT_INTERFACE_AS(MTask, IDispatch, IMTask3),
        COMKIT_INTERFACE(MTask, ISupportErrorInfo),
        COMKIT_END_INTERFACES};
    return map;
}

STDMETHODIMP MTask::get_PID(long* pVal) { return GetLong(task_.pid, pVal); }
STDMETHODIMP MTask::put_PID(long newVal) {
    task_.pid = newVal;
    return S_OK;
}

STDMETHODIMP MTask::get_Name(BSTR* pVal) { return GetText(task_.name, pVal); }
STDMETHODIMP MTask::put_Name(BSTR newVal) { return PutText(task_.name, newVal); }

STDMETHODIMP MTask::Minimize() { return MinimizeTask(task_); }
STDMETHODIMP MTask::Maximize() { return MaximizeTask(task_); }
STDMETHODIMP MTask::Terminate() { return TerminateTask(task_); }

STDMETHODIMP MTask::get_WindowHandle(long* pVal) { return GetLong(task_.window, pVal); }
STDMETHODIMP MTask::put_WindowHandle(long newVal) {
    task_.window = newVal;
    return S_OK;
}

STDMETHODIMP MTask::get_Debug(long* pVal) { return GetLong(0, pVal); }

HRESULT MTask::Icon(bool small, long* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = 0;
    HICON icon = nullptr;
    const HRESULT hr = TaskIcon(task_, small, &icon);
    // On failure *pVal stays 0.
    if (FAILED(hr)) return hr;
    // Icon handles are window-manager handles, whose 32 bits the interface carries.
    *pVal = static_cast<long>(reinterpret_cast<LONG_PTR>(icon));
    return hr;
}

STDMETHODIMP MTask::get_HIcon(long* pVal) { return Icon(false, pVal); }
STDMETHODIMP MTask::get_HIconSmall(long* pVal) { return Icon(true, pVal); }

STDMETHODIMP MTask::get_Title(BSTR* pVal) { return TaskTitle(task_, pVal); }

STDMETHODIMP MTask::get_ExePath(BSTR* pVal) { return GetText(task_.exePath, pVal); }
STDMETHODIMP MTask::put_ExePath(BSTR newVal) { return PutText(task_.exePath, newVal); }

STDMETHODIMP MTask::get_HiRes(long* pVal) { return GetLong(task_.hiRes, pVal); }
STDMETHODIMP MTask::put_HiRes(long newVal) {
    task_.hiRes = newVal;
    return S_OK;
}

STDMETHODIMP MTask::get_VirtualSize(long* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = SlotVirtualSize(task_.memBase);
    return S_OK;
}
STDMETHODIMP MTask::put_VirtualSize(long) { return E_NOTIMPL; }

STDMETHODIMP MTask::get_IsIconInProgress(long* pVal) {
    return GetLong(task_.isIconInProgress, pVal);
}
STDMETHODIMP MTask::put_IsIconInProgress(long newVal) {
    task_.isIconInProgress = newVal;
    return S_OK;
}

STDMETHODIMP MTask::get_NameCache(IDispatch** pVal) {
    // Hands out a new reference, or null when no cache is set.
    if (!pVal) return E_POINTER;
    *pVal = task_.nameCache.get();
    if (*pVal) (*pVal)->AddRef();
    return S_OK;
}

STDMETHODIMP MTask::put_NameCache(IDispatch* newVal) {
    raii::ComPtr<IMNameCache4> cache;
    if (newVal) {
        // An object without IMNameCache4 is accepted and leaves the task with no cache, so icons
        // then come only from the program file and the window. Any other query failure returns its
        // code and keeps the old cache; a null newVal clears it.
        const HRESULT hr = newVal->QueryInterface(IID_IMNameCache4, cache.put_void());
        if (FAILED(hr) && hr != E_NOINTERFACE) return hr;
    }
    task_.nameCache = std::move(cache);
    return S_OK;
}

STDMETHODIMP MTask::get_MemBase(long* pVal) { return GetLong(task_.memBase, pVal); }
STDMETHODIMP MTask::put_MemBase(long newVal) {
    task_.memBase = newVal;
    return S_OK;
}

STDMETHODIMP MTask::get_MultiProcessName(BSTR* pVal) {
    return GetText(task_.multiProcessName, pVal);
}
// TaskIcon also writes this value when a title key finds a path.
STDMETHODIMP MTask::put_MultiProcessName(BSTR newVal) {
    return PutText(task_.multiProcessName, newVal);
}
