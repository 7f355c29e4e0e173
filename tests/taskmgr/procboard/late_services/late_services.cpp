// A stand-in for the task services, registered in place of Procwatch: its one object answers
// as an idle device (memory numbers, no change of windows) and notes in a file every call it
// gets after its library was told that the process is ending. Whoever still calls it then
// runs code of a library that has already shut down.
#include <windows.h>

#include <atomic>

#include "procwatch_idl.h"

namespace {

// Set only by DllMain when the process is ending; until then NoteLateCall writes nothing.
std::atomic<bool> gShutDown{false};
// Counts live LateServices objects plus LockServer locks; DllCanUnloadNow answers S_OK only when
// it is zero.
std::atomic<LONG> gLocks{0};

// After shutdown, each call appends its name and a newline to late_services_calls.txt in the temp
// folder, opened with OPEN_ALWAYS so lines pile up; if the file cannot be opened the call goes
// unnoted.
void NoteLateCall(const char* what) {
    if (!gShutDown) return;
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, path);
    lstrcatW(path, L"late_services_calls.txt");
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    DWORD written = 0;
    WriteFile(file, what, lstrlenA(what), &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
    CloseHandle(file);
}

// The reference count starts at 0, and the constructor and destructor move gLocks, so the library
// reports it cannot unload while any object lives.
class LateServices final : public IMTaskServices3 {
public:
    LateServices() { ++gLocks; }
    ~LateServices() { --gLocks; }

    // The late call is noted before the null check, so even a call with a null out counts.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        NoteLateCall("QueryInterface");
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch) ||
            IsEqualIID(iid, __uuidof(IMTaskServices3))) {
            *out = static_cast<IMTaskServices3*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    // The count left is taken into a local before the object may delete itself, so the return
    // never reads the freed object.
    STDMETHODIMP_(ULONG) Release() override {
        NoteLateCall("Release");
        const ULONG left = --refs_;
        if (left == 0) delete this;
        return left;
    }

    // No type information and no late-bound calls: callers must reach the methods through the
    // interface's table.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // An empty task list: the enumeration begins with S_FALSE and the first next task is null.
    STDMETHODIMP BeginTasks() override { return S_FALSE; }
    STDMETHODIMP get_NextTask(IDispatch** task) override {
        if (task) *task = nullptr;
        return S_FALSE;
    }
    STDMETHODIMP Init() override { return S_OK; }
    // Fixed numbers of an idle device: 64 << 20 = 67108864 bytes total, half of them free, 50
    // percent.
    STDMETHODIMP MemStat(LONG* total, LONG* free, LONG* percent) override {
        if (!total || !free || !percent) return E_POINTER;
        *total = 64 << 20;
        *free = 32 << 20;
        *percent = 50;
        return S_OK;
    }
    // Never dirty and never busy with icons; the setters change nothing.
    STDMETHODIMP get_IsDirty(LONG* dirty) override {
        if (dirty) *dirty = 0;
        return S_OK;
    }
    STDMETHODIMP put_IsDirty(LONG) override { return S_OK; }
    STDMETHODIMP get_IsIconInProgress(LONG* busy) override {
        if (busy) *busy = 0;
        return S_OK;
    }
    STDMETHODIMP put_IsIconInProgress(LONG) override { return S_OK; }
    STDMETHODIMP GetTaskByExeName(BSTR, IDispatch** task) override {
        if (task) *task = nullptr;
        return E_NOTIMPL;
    }

private:
    std::atomic<ULONG> refs_{0};
};

class Factory final : public IClassFactory {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // One static factory: the counts are fixed and it is never deleted.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // Taking the count to 1 first means QueryInterface raises it to 2 and Release leaves the
    // caller's 1; if QueryInterface fails, Release drops it to 0 and deletes the object.
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (outer) return CLASS_E_NOAGGREGATION;
        auto* object = new LateServices;
        object->AddRef();
        const HRESULT hr = object->QueryInterface(iid, out);
        object->Release();
        return hr;
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        lock ? ++gLocks : --gLocks;
        return S_OK;
    }
};

Factory gFactory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void* reserved) {
    // Only the end of the process counts; an unload by FreeLibrary has no object left.
    if (reason == DLL_PROCESS_DETACH && reserved) gShutDown = true;
    return TRUE;
}

// The class asked for is ignored: every request gets the one factory.
STDAPI DllGetClassObject(REFCLSID, REFIID iid, void** out) { return gFactory.QueryInterface(iid, out); }

STDAPI DllCanUnloadNow() { return gLocks == 0 ? S_OK : S_FALSE; }
