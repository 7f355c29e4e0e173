// The test plug-in library's COM server: a class factory per test class and the module count.
#include "module_lock.h"
#include "test_home_plugin.h"
#include "test_plugin_ids.h"

#include <new>

namespace {

// Counts live factories and LockServer(TRUE) calls that have not been undone; DllCanUnloadNow
// allows unloading only at 0.
LONG gModuleCount = 0;

// Red and Green share one implementation and differ only in the kind handed to
// CreateTestHomePlugin.
constexpr struct {
    const CLSID* clsid;
    TestPluginKind kind;
} kClasses[] = {
    {&kRedPluginClsid, {L"Red", kRedPluginColor, 2, true}},
    {&kGreenPluginClsid, {L"Green", kGreenPluginColor, 1, false}},
};

class Factory final : public IClassFactory {
public:
    // A factory holds a module lock for as long as it exists.
    explicit Factory(const TestPluginKind& kind) : kind_(kind) { ModuleLock(); }
    ~Factory() { ModuleUnlock(); }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&refs_); }
    // refs_ starts at 1, the creator's reference; the factory deletes itself when the count
    // reaches 0.
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG left = InterlockedDecrement(&refs_);
        if (left == 0) delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        IHomePlugin* plugin = CreateTestHomePlugin(kind_);
        if (!plugin) return E_OUTOFMEMORY;
        // The plug-in's own reference is released once QueryInterface has run. On success the
        // caller then holds the only one; on failure the object is freed.
        HRESULT hr = plugin->QueryInterface(riid, out);
        plugin->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) override {
        if (lock) ModuleLock();
        else ModuleUnlock();
        return S_OK;
    }

private:
    LONG refs_ = 1;
    TestPluginKind kind_;
};

}  // namespace

void ModuleLock() { InterlockedIncrement(&gModuleCount); }
void ModuleUnlock() { InterlockedDecrement(&gModuleCount); }
bool ModuleInUse() { return gModuleCount != 0; }

// Each call builds a fresh factory, and the constructor's reference is dropped once QueryInterface
// has run. An unsupported riid therefore frees the factory at once and returns that call's error.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID clsid, REFIID riid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (const auto& entry : kClasses) {
        if (clsid != *entry.clsid) continue;
        Factory* factory = new (std::nothrow) Factory(entry.kind);
        if (!factory) return E_OUTOFMEMORY;
        HRESULT hr = factory->QueryInterface(riid, out);
        factory->Release();
        return hr;
    }
    // Reached for any clsid missing from kClasses.
    return CLASS_E_CLASSNOTAVAILABLE;
}

extern "C" HRESULT WINAPI DllCanUnloadNow() { return ModuleInUse() ? S_FALSE : S_OK; }
