#pragma once
// Owners for every kind of handle the suite holds. Copying is deleted so a handle can never
// be released twice; moving hands the handle over.
#include <windows.h>
#include <commctrl.h>
#include <objbase.h>
#include <utility>

namespace raii {

// A handle type with a null value and a close function.
template <typename T, typename Traits>
class Handle {
public:
    Handle() = default;
    explicit Handle(T h) : h_(h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle(Handle&& o) noexcept : h_(o.release()) {}
    Handle& operator=(Handle&& o) noexcept {
        if (this != &o) reset(o.release());
        return *this;
    }

    T get() const { return h_; }
    explicit operator bool() const { return Traits::valid(h_); }
    // For out-parameters: closes what is held and returns the slot to fill.
    T* put() { reset(); return &h_; }
    T release() { T h = h_; h_ = Traits::null(); return h; }
    void reset(T h = Traits::null()) {
        if (Traits::valid(h_)) Traits::close(h_);
        h_ = h;
    }

private:
    T h_ = Traits::null();
};

struct KernelTraits {
    static HANDLE null() { return nullptr; }
    static bool valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void close(HANDLE h) { CloseHandle(h); }
};
// CreateFile reports failure as INVALID_HANDLE_VALUE, the other calls as null: both count
// as empty.
using UniqueHandle = Handle<HANDLE, KernelTraits>;

struct RegKeyTraits {
    static HKEY null() { return nullptr; }
    static bool valid(HKEY h) { return h != nullptr; }
    static void close(HKEY h) { RegCloseKey(h); }
};
using UniqueHKey = Handle<HKEY, RegKeyTraits>;

template <typename G>
struct GdiTraits {
    static G null() { return nullptr; }
    static bool valid(G h) { return h != nullptr; }
    static void close(G h) { DeleteObject(h); }
};
using UniqueBitmap = Handle<HBITMAP, GdiTraits<HBITMAP>>;
using UniqueFont = Handle<HFONT, GdiTraits<HFONT>>;
using UniqueBrush = Handle<HBRUSH, GdiTraits<HBRUSH>>;
using UniquePen = Handle<HPEN, GdiTraits<HPEN>>;
using UniqueRgn = Handle<HRGN, GdiTraits<HRGN>>;

struct MemDcTraits {
    static HDC null() { return nullptr; }
    static bool valid(HDC h) { return h != nullptr; }
    static void close(HDC h) { DeleteDC(h); }
};
// A DC from CreateCompatibleDC / CreateDC.
using UniqueMemDC = Handle<HDC, MemDcTraits>;

struct IconTraits {
    static HICON null() { return nullptr; }
    static bool valid(HICON h) { return h != nullptr; }
    static void close(HICON h) { DestroyIcon(h); }
};
using UniqueIcon = Handle<HICON, IconTraits>;

struct ImageListTraits {
    static HIMAGELIST null() { return nullptr; }
    static bool valid(HIMAGELIST h) { return h != nullptr; }
    static void close(HIMAGELIST h) { ImageList_Destroy(h); }
};
// An image list the code keeps itself; a list view given it must share it
// (LVS_SHAREIMAGELISTS), or the view would destroy it too.
using UniqueImageList = Handle<HIMAGELIST, ImageListTraits>;

struct ModuleTraits {
    static HMODULE null() { return nullptr; }
    static bool valid(HMODULE h) { return h != nullptr; }
    static void close(HMODULE h) { FreeLibrary(h); }
};
using UniqueModule = Handle<HMODULE, ModuleTraits>;

struct HookTraits {
    static HHOOK null() { return nullptr; }
    static bool valid(HHOOK h) { return h != nullptr; }
    static void close(HHOOK h) { UnhookWindowsHookEx(h); }
};
using UniqueHook = Handle<HHOOK, HookTraits>;

struct FindTraits {
    static HANDLE null() { return INVALID_HANDLE_VALUE; }
    static bool valid(HANDLE h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
    static void close(HANDLE h) { FindClose(h); }
};
using UniqueFind = Handle<HANDLE, FindTraits>;

struct WindowTraits {
    static HWND null() { return nullptr; }
    static bool valid(HWND h) { return h != nullptr; }
    static void close(HWND h) { if (IsWindow(h)) DestroyWindow(h); }
};
using UniqueWindow = Handle<HWND, WindowTraits>;

// A window's DC from GetDC (or, with `Whole`, GetWindowDC: frame and caption included),
// released to the window it came from.
class WindowDC {
public:
    struct Whole {};
    explicit WindowDC(HWND wnd) : wnd_(wnd), dc_(GetDC(wnd)) {}
    WindowDC(HWND wnd, Whole) : wnd_(wnd), dc_(GetWindowDC(wnd)) {}
    ~WindowDC() { if (dc_) ReleaseDC(wnd_, dc_); }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;
    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND wnd_;
    HDC dc_;
};

// BeginPaint for the scope, and EndPaint however the painting ends.
class PaintScope {
public:
    explicit PaintScope(HWND wnd) : wnd_(wnd), dc_(BeginPaint(wnd, &ps_)) {}
    ~PaintScope() { EndPaint(wnd_, &ps_); }
    PaintScope(const PaintScope&) = delete;
    PaintScope& operator=(const PaintScope&) = delete;
    HDC get() const { return dc_; }

private:
    HWND wnd_;
    PAINTSTRUCT ps_ = {};
    HDC dc_;
};

// Selects a GDI object into a DC and puts the DC's original object back on scope exit.
class SelectObjectScope {
public:
    SelectObjectScope(HDC dc, HGDIOBJ obj) : dc_(dc), old_(obj ? SelectObject(dc, obj) : nullptr) {}
    ~SelectObjectScope() { if (old_ && old_ != HGDI_ERROR) SelectObject(dc_, old_); }
    SelectObjectScope(const SelectObjectScope&) = delete;
    SelectObjectScope& operator=(const SelectObjectScope&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// SaveDC/RestoreDC around a block that changes modes, clipping or colours.
class SavedDC {
public:
    explicit SavedDC(HDC dc) : dc_(dc), id_(SaveDC(dc)) {}
    ~SavedDC() { if (id_) RestoreDC(dc_, id_); }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC dc_;
    int id_;
};

// A COM interface pointer that releases what it holds.
template <typename I>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(I* p) : p_(p) { if (p_) p_->AddRef(); }
    ~ComPtr() { reset(); }
    ComPtr(const ComPtr& o) : p_(o.p_) { if (p_) p_->AddRef(); }
    ComPtr& operator=(const ComPtr& o) {
        if (o.p_) o.p_->AddRef();
        reset();
        p_ = o.p_;
        return *this;
    }
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ComPtr& operator=(ComPtr&& o) noexcept {
        if (this != &o) { reset(); p_ = o.p_; o.p_ = nullptr; }
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComPtr Attach(I* p) { ComPtr c; c.p_ = p; return c; }
    I* Detach() { I* p = p_; p_ = nullptr; return p; }
    I* get() const { return p_; }
    I* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    I** put() { reset(); return &p_; }
    void** put_void() { return reinterpret_cast<void**>(put()); }
    void reset() { if (p_) { I* p = p_; p_ = nullptr; p->Release(); } }

    template <typename Q>
    HRESULT As(ComPtr<Q>& out) const {
        if (!p_) return E_POINTER;
        return p_->QueryInterface(__uuidof(Q), out.put_void());
    }

private:
    I* p_ = nullptr;
};

// CoInitializeEx for the scope; CoUninitialize only when it succeeded.
class ComInit {
public:
    explicit ComInit(DWORD model = COINIT_MULTITHREADED) : hr_(CoInitializeEx(nullptr, model)) {}
    ~ComInit() { if (SUCCEEDED(hr_)) CoUninitialize(); }
    ComInit(const ComInit&) = delete;
    ComInit& operator=(const ComInit&) = delete;
    HRESULT result() const { return hr_; }

private:
    HRESULT hr_;
};

// A BSTR owned by its holder.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const wchar_t* s) : s_(s ? SysAllocString(s) : nullptr) {}
    ~Bstr() { SysFreeString(s_); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Bstr& operator=(Bstr&& o) noexcept {
        if (this != &o) { SysFreeString(s_); s_ = o.s_; o.s_ = nullptr; }
        return *this;
    }
    BSTR get() const { return s_; }
    BSTR* put() { SysFreeString(s_); s_ = nullptr; return &s_; }
    BSTR Detach() { BSTR s = s_; s_ = nullptr; return s; }
    const wchar_t* c_str() const { return s_ ? s_ : L""; }

private:
    BSTR s_ = nullptr;
};

// CRITICAL_SECTION owner and a scoped lock on it.
class CriticalSection {
public:
    CriticalSection() { InitializeCriticalSection(&cs_); }
    ~CriticalSection() { DeleteCriticalSection(&cs_); }
    CriticalSection(const CriticalSection&) = delete;
    CriticalSection& operator=(const CriticalSection&) = delete;
    void Lock() { EnterCriticalSection(&cs_); }
    void Unlock() { LeaveCriticalSection(&cs_); }

private:
    CRITICAL_SECTION cs_;
};

class Lock {
public:
    explicit Lock(CriticalSection& cs) : cs_(cs) { cs_.Lock(); }
    ~Lock() { cs_.Unlock(); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    CriticalSection& cs_;
};

}  // namespace raii
