#pragma once
// IDispatch of a dual interface, answered from the type library that the library carries as
// its TYPELIB resource 1 (built by movarin_typelib in cmake/Movarin.cmake).
//
//   class Probe : public comkit::Object<Probe, comkit::Dispatch<IProbe>, ...>
//
// The coclass then implements only the dual interface's own methods.
#include <windows.h>
#include <oaidl.h>

#include "owners/raii.h"

namespace comkit {

// The type information of `iid` from the module's own type library.
HRESULT LoadModuleTypeInfo(REFIID iid, ITypeInfo** out);

template <typename Dual>
class Dispatch : public Dual {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (!count) return E_POINTER;
        *count = 1;
        return S_OK;
    }
    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (index != 0) return DISP_E_BADINDEX;
        const HRESULT hr = EnsureTypeInfo();
        if (FAILED(hr)) return hr;
        typeInfo_->AddRef();
        *out = typeInfo_.get();
        return S_OK;
    }
    STDMETHODIMP GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID,
                               DISPID* ids) override {
        if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        const HRESULT hr = EnsureTypeInfo();
        if (FAILED(hr)) return hr;
        return typeInfo_->GetIDsOfNames(names, count, ids);
    }
    STDMETHODIMP Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params,
                        VARIANT* result, EXCEPINFO* excepInfo, UINT* argError) override {
        if (!IsEqualIID(riid, IID_NULL)) return DISP_E_UNKNOWNINTERFACE;
        const HRESULT hr = EnsureTypeInfo();
        if (FAILED(hr)) return hr;
        return typeInfo_->Invoke(static_cast<Dual*>(this), id, flags, params, result, excepInfo,
                                 argError);
    }

private:
    // Loaded on first use and kept for the object's life; calls arrive on the host's thread.
    HRESULT EnsureTypeInfo() {
        if (typeInfo_) return S_OK;
        return LoadModuleTypeInfo(__uuidof(Dual), typeInfo_.put());
    }

    raii::ComPtr<ITypeInfo> typeInfo_;
};

}  // namespace comkit
