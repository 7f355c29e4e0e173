/*
 * Raises failed HRESULTs as ServiceFailure and reports them as the task list service's errors,
 * with text from the failing call's error information or the system.
 */
#include "service_errors.h"

#include <oleauto.h>

#include <string>

#include "comkit/error_info.h"
#include "procwatch_idl.h"
#include "owners/raii.h"
#include "screen/system_message.h"

namespace {

std::wstring DescriptionOf(HRESULT hr) {
    raii::ComPtr<IErrorInfo> info;
    // GetErrorInfo answers S_FALSE when no information is set; only S_OK with an object is used.
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        raii::Bstr text;
        // An empty or missing description falls back to the system's text for the code.
        if (SUCCEEDED(info->GetDescription(text.put())) && text.get() && *text.get())
            return text.c_str();
    }
    return SystemMessage(static_cast<DWORD>(hr));
}

}  // namespace

HRESULT CheckResult(HRESULT hr) {
    if (FAILED(hr)) throw ServiceFailure{hr};
    return hr;
}

HRESULT ReportServiceFailure(HRESULT hr) {
    return comkit::ReportError(CLSID_MTaskServices, IID_IMTaskServices3, DescriptionOf(hr).c_str(),
                               hr);
}

HRESULT ReportUnknownServiceError() {
    return comkit::ReportError(CLSID_MTaskServices, IID_IMTaskServices3, L"Unknown error", E_FAIL);
}
