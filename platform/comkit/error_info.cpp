/*
 * Builds an error object holding the description, the interface and, when the class has a ProgID,
 * that ProgID as its source, then sets it for the thread. Every path returns the caller's `hr`
 * unchanged.
 */
#include "error_info.h"

#include "owners/raii.h"

namespace comkit {

HRESULT ReportError(REFCLSID clsid, REFIID iid, const wchar_t* description, HRESULT hr) {
    raii::ComPtr<ICreateErrorInfo> create;
    if (FAILED(CreateErrorInfo(create.put()))) return hr;
    create->SetGUID(iid);
    create->SetDescription(const_cast<LPOLESTR>(description ? description : L""));
    LPOLESTR progId = nullptr;
    if (SUCCEEDED(ProgIDFromCLSID(clsid, &progId))) {
        create->SetSource(progId);
        CoTaskMemFree(progId);
    }
    raii::ComPtr<IErrorInfo> info;
    if (SUCCEEDED(create.As(info))) SetErrorInfo(0, info.get());
    return hr;
}

}  // namespace comkit
