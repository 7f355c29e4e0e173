#pragma once
// Error information of the kit's objects: ISupportErrorInfo for the object's own interface,
// and the report that a failing method leaves for its caller.
#include <windows.h>
#include <oaidl.h>

namespace comkit {

// Sets the thread's error information (the description, the class's ProgID as the source, the
// interface) and returns `hr`, so that a method can end with `return ReportError(...)`.
HRESULT ReportError(REFCLSID clsid, REFIID iid, const wchar_t* description, HRESULT hr);

// S_OK for the one interface `Own`, S_FALSE for every other.
template <typename Own>
class ErrorInfoSupport : public ISupportErrorInfo {
public:
    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override {
        return IsEqualIID(iid, __uuidof(Own)) ? S_OK : S_FALSE;
    }
};

}  // namespace comkit
