/*
 * Implements the fake behind the services factory: FakeServicesScope installs a factory that
 * builds a FakeServices bound to one shared FakeServicesState, and each walk or name lookup wraps
 * a FakeProgram in a new FakeTask bound to that state. Programs are shared pointers, so later
 * edits to a FakeProgram reach every task over it, and the counters these objects bump land where
 * the test reads them.
 */
#include "fake_task_services.h"

#include "comkit/object.h"
#include "owners/raii.h"

namespace {

// Fills the IDispatch members: no type info (count 0) and E_NOTIMPL for late-bound calls, so
// callers must use the vtable methods.
template <typename I>
class NoDispatch : public I {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count) *count = 0;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override {
        return E_NOTIMPL;
    }
};

// Empty text comes back as a null BSTR, which COM reads as the empty string; any allocated string
// belongs to the caller.
HRESULT CopyOut(const std::wstring& text, BSTR* out) {
    if (!out) return E_POINTER;
    *out = text.empty() ? nullptr : SysAllocString(text.c_str());
    return S_OK;
}

// Bind must run before any property is read, as MakeTask does right after creation. hiRes_ and
// iconInProgress_ live in this object only, so the task handed out by a later walk starts them at
// 0 again.
class FakeTask : public comkit::Object<FakeTask, NoDispatch<IMTask3>> {
public:
    // Queries for IMTask2 or IDispatch are served by the IMTask3 implementation of the same
    // object.
    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {
            COMKIT_INTERFACE(FakeTask, IMTask3),
            COMKIT_INTERFACE_AS(FakeTask, IMTask2, IMTask3),
            COMKIT_INTERFACE_AS(FakeTask, IDispatch, IMTask3),
            COMKIT_END_INTERFACES};
        return map;
    }

    void Bind(FakeProgramPtr program, std::shared_ptr<FakeServicesState> state) {
        program_ = std::move(program);
        state_ = std::move(state);
    }

    STDMETHODIMP get_PID(LONG* v) override { return Get(program_->pid, v); }
    STDMETHODIMP put_PID(LONG v) override { program_->pid = v; return S_OK; }
    STDMETHODIMP get_Name(BSTR* v) override { return CopyOut(program_->name, v); }
    STDMETHODIMP put_Name(BSTR v) override { program_->name = v ? v : L""; return S_OK; }
    STDMETHODIMP Minimize() override { return S_OK; }
    STDMETHODIMP Maximize() override {
        ++program_->maximized;
        return program_->maximizeResult;
    }
    STDMETHODIMP Terminate() override {
        ++program_->terminated;
        return program_->onTerminate ? program_->onTerminate() : S_OK;
    }
    STDMETHODIMP get_WindowHandle(LONG* v) override { return Get(program_->window, v); }
    STDMETHODIMP put_WindowHandle(LONG v) override { program_->window = v; return S_OK; }
    STDMETHODIMP get_Debug(LONG* v) override { return Get(0, v); }
    STDMETHODIMP get_HIcon(LONG* v) override { return Icon(32, v); }
    STDMETHODIMP get_HIconSmall(LONG* v) override { return Icon(16, v); }
    // As the services do for a program without window: the name stands for the title.
    STDMETHODIMP get_Title(BSTR* v) override {
        return CopyOut(program_->title.empty() ? program_->name : program_->title, v);
    }
    STDMETHODIMP get_ExePath(BSTR* v) override { return CopyOut(L"", v); }
    STDMETHODIMP put_ExePath(BSTR) override { return S_OK; }
    STDMETHODIMP get_HiRes(LONG* v) override { return Get(hiRes_, v); }
    STDMETHODIMP put_HiRes(LONG v) override { hiRes_ = v; return S_OK; }
    STDMETHODIMP get_VirtualSize(LONG* v) override { return Get(0, v); }
    STDMETHODIMP put_VirtualSize(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_IsIconInProgress(LONG* v) override { return Get(iconInProgress_, v); }
    STDMETHODIMP put_IsIconInProgress(LONG v) override { iconInProgress_ = v; return S_OK; }
    STDMETHODIMP get_NameCache(IDispatch** v) override {
        if (!v) return E_POINTER;
        *v = nullptr;
        return S_OK;
    }
    STDMETHODIMP put_NameCache(IDispatch*) override { return S_OK; }
    STDMETHODIMP get_MemBase(LONG* v) override { return Get(0, v); }
    STDMETHODIMP put_MemBase(LONG) override { return S_OK; }
    STDMETHODIMP get_MultiProcessName(BSTR* v) override {
        return CopyOut(program_->multiProcessName, v);
    }
    STDMETHODIMP put_MultiProcessName(BSTR v) override {
        program_->multiProcessName = v ? v : L"";
        return S_OK;
    }

private:
    static HRESULT Get(LONG value, LONG* out) {
        if (!out) return E_POINTER;
        *out = value;
        return S_OK;
    }
    // Both sizes count into iconRequests, and each call makes a new HICON that the caller must
    // destroy; with CLR_INVALID the handle is 0.
    HRESULT Icon(int size, LONG* out) {
        if (!out) return E_POINTER;
        ++program_->iconRequests;
        // As the services do: an icon asked while the name scan runs is a provisional one.
        iconInProgress_ = state_->scanning ? 1 : 0;
        *out = program_->iconColour == CLR_INVALID
                   ? 0
                   : HandleToLong(MakeSolidIcon(size, program_->iconColour));
        return S_OK;
    }

    FakeProgramPtr program_;
    std::shared_ptr<FakeServicesState> state_;
    LONG hiRes_ = 0;
    LONG iconInProgress_ = 0;
};

class FakeServices : public comkit::Object<FakeServices, NoDispatch<IMTaskServices3>> {
public:
    static const comkit::InterfaceEntry* InterfaceMap() {
        static const comkit::InterfaceEntry map[] = {
            COMKIT_INTERFACE(FakeServices, IMTaskServices3),
            COMKIT_INTERFACE_AS(FakeServices, IDispatch, IMTaskServices3),
            COMKIT_END_INTERFACES};
        return map;
    }

    void Bind(std::shared_ptr<FakeServicesState> state) { state_ = std::move(state); }

    // A failure returns before the changed flag is read, so a pending change survives to the next
    // successful call. Without a change the walk stays empty and the answer is S_FALSE. With one,
    // the walk copies the list, so later changes to state_->programs miss this walk, while field
    // edits on the programs still show.
    STDMETHODIMP BeginTasks() override {
        ++state_->beginCalls;
        if (FAILED(state_->beginResult)) return state_->beginResult;
        walk_.clear();
        dirty_ = state_->changed ? 1 : 0;
        state_->changed = false;
        if (!dirty_) return S_FALSE;
        ++state_->walks;
        walk_ = state_->programs;
        return S_OK;
    }
    // Hands out the walk in list order, a new task each call; *out is cleared first, so the end
    // shows as S_FALSE with a null pointer.
    STDMETHODIMP get_NextTask(IDispatch** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (walk_.empty()) return S_FALSE;
        FakeProgramPtr next = walk_.front();
        walk_.erase(walk_.begin());
        return MakeTask(next, out);
    }
    STDMETHODIMP Init() override { return S_OK; }
    STDMETHODIMP MemStat(LONG* total, LONG* free, LONG* percent) override {
        if (!total || !free || !percent) return E_POINTER;
        if (FAILED(state_->memStatResult)) return state_->memStatResult;
        *total = state_->totalBytes;
        *free = state_->freeBytes;
        *percent = state_->percentFree;
        return S_OK;
    }
    // Reports what the last BeginTasks found, so it stays 1 through a whole walk.
    STDMETHODIMP get_IsDirty(LONG* v) override {
        if (!v) return E_POINTER;
        *v = dirty_;
        return S_OK;
    }
    STDMETHODIMP put_IsDirty(LONG) override { return E_NOTIMPL; }
    STDMETHODIMP get_IsIconInProgress(LONG* v) override {
        if (!v) return E_POINTER;
        *v = state_->scanning ? 1 : 0;
        return S_OK;
    }
    STDMETHODIMP put_IsIconInProgress(LONG) override { return E_NOTIMPL; }
    // An unknown or null name still succeeds with a new program of pid 0, no window and that name.
    // It is not stored in installed, so each call gives a separate program, and its empty title
    // makes get_Title return the name.
    STDMETHODIMP GetTaskByExeName(BSTR name, IDispatch** out) override {
        if (!out) return E_POINTER;
        const std::wstring exe = name ? name : L"";
        ++state_->byNameCalls;
        auto found = state_->installed.find(exe);
        FakeProgramPtr program =
            found != state_->installed.end() ? found->second : MakeProgram(0, 0, exe, L"");
        return MakeTask(program, out);
    }

private:
    // Detach passes the created reference to *out; on a creation failure *out is left as it was.
    HRESULT MakeTask(const FakeProgramPtr& program, IDispatch** out) {
        raii::ComPtr<IMTask3> task;
        const HRESULT hr = FakeTask::CreateInstance(__uuidof(IMTask3), task.put_void());
        if (FAILED(hr)) return hr;
        static_cast<FakeTask*>(task.get())->Bind(program, state_);
        *out = task.Detach();
        return S_OK;
    }

    std::shared_ptr<FakeServicesState> state_;
    std::vector<FakeProgramPtr> walk_;
    LONG dirty_ = 0;
};

}  // namespace

FakeProgramPtr MakeProgram(LONG pid, LONG window, const std::wstring& name,
                           const std::wstring& title) {
    auto program = std::make_shared<FakeProgram>();
    program->pid = pid;
    program->window = window;
    program->name = name;
    program->title = title;
    return program;
}

// The lambda copies the state pointer, so the state lives on for any services object still holding
// it. created counts every call, including those failed by createResult.
FakeServicesScope::FakeServicesScope() : state_(std::make_shared<FakeServicesState>()) {
    std::shared_ptr<FakeServicesState> state = state_;
    SetTaskServicesFactory([state](IMTaskServices3** out) -> HRESULT {
        ++state->created;
        if (FAILED(state->createResult)) return state->createResult;
        raii::ComPtr<IMTaskServices3> services;
        const HRESULT hr = FakeServices::CreateInstance(__uuidof(IMTaskServices3),
                                                        services.put_void());
        if (FAILED(hr)) return hr;
        static_cast<FakeServices*>(services.get())->Bind(state);
        *out = services.Detach();
        return S_OK;
    });
}

FakeServicesScope::~FakeServicesScope() { SetTaskServicesFactory(nullptr); }

// Fills a top-down (negative height) 32-bit DIB with one opaque colour and adds a monochrome mask,
// then lets CreateIconIndirect copy both. The bitmaps are freed on return, and null comes back if
// the DIB cannot be made.
HICON MakeSolidIcon(int size, COLORREF colour) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = size;
    info.bmiHeader.biHeight = -size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    raii::UniqueBitmap image(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!image) return nullptr;
    auto* pixels = static_cast<DWORD*>(bits);
    // COLORREF keeps red in its low byte while the DIB pixel reads as 0xAARRGGBB, so the channels
    // swap and alpha is set to 0xFF: RGB(0x20,0x60,0xC0) becomes 0xFF2060C0.
    const DWORD value = 0xFF000000 | GetRValue(colour) << 16 | GetGValue(colour) << 8 |
                        GetBValue(colour);
    for (int i = 0; i < size * size; ++i) pixels[i] = value;
    raii::UniqueBitmap mask(CreateBitmap(size, size, 1, 1, nullptr));
    // An all-zero mask: every pixel of the colour image shows.
    std::vector<BYTE> zeros(static_cast<size_t>((size + 15) / 16 * 2 * size), 0);
    // SetBitmapBits takes monochrome rows padded to 16 bits, so each row is (size + 15) / 16 * 2
    // bytes: 2 bytes for size 16 (32 in all), 4 bytes for size 32 (128 in all).
    SetBitmapBits(mask.get(), static_cast<LONG>(zeros.size()), zeros.data());
    ICONINFO icon{};
    icon.fIcon = TRUE;
    icon.hbmColor = image.get();
    icon.hbmMask = mask.get();
    return CreateIconIndirect(&icon);
}
