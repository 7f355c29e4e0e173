/*
 * Serves a COM library's class objects from an object map. GetClassObject finds the CLSID's entry
 * and builds a fresh factory, which creates instances through the entry's function. Each factory
 * and each LockServer(TRUE) holds a module lock, and CanUnloadNow answers S_OK only while that
 * count is zero.
 */
#include "class_factory.h"

#include <new>

#include "module.h"
#include "owners/ref_counted.h"

namespace comkit {

namespace {

// One factory per request; it holds a module lock while it lives, so that the library stays
// loaded while a client keeps the factory.
class ClassFactory : public RefCounted<IClassFactory> {
public:
    explicit ClassFactory(CreateFunction create) : create_(create) { LockModule(); }
    ~ClassFactory() override { UnlockModule(); }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *out = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        // Aggregation is refused, and out was already set to null, so the caller holds no stale
        // pointer.
        if (outer) return CLASS_E_NOAGGREGATION;
        return create_(iid, out);
    }
    STDMETHODIMP LockServer(BOOL lock) override {
        if (lock) {
            LockModule();
        } else {
            UnlockModule();
        }
        return S_OK;
    }

private:
    CreateFunction create_;
};

}  // namespace

HRESULT GetClassObject(const ClassEntry* map, size_t count, REFCLSID clsid, REFIID iid,
                       void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (size_t i = 0; i < count; ++i) {
        // An entry with a null clsid is skipped and never matches.
        if (!map[i].clsid || !IsEqualCLSID(*map[i].clsid, clsid)) continue;
        ClassFactory* factory = new (std::nothrow) ClassFactory(map[i].create);
        if (!factory) return E_OUTOFMEMORY;
        // The factory holds a reference of its own across QueryInterface and drops it after, which
        // leaves its life to whatever reference QueryInterface handed to the caller.
        factory->AddRef();
        const HRESULT hr = factory->QueryInterface(iid, out);
        factory->Release();
        return hr;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT CanUnloadNow() { return ModuleLockCount() == 0 ? S_OK : S_FALSE; }

}  // namespace comkit
