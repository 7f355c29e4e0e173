#include "service_errors.h"

#include <oleauto.h>

#include <string>

#include "comkit/error_info.h"
#include "procwatch_idl.h"
#include "raii.h"

namespace {

std::wstring DescriptionOf(HRESULT hr) {
    raii::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) == S_OK && info) {
        raii::Bstr text;
        if (SUCCEEDED(info->GetDescription(text.put())) && text.get() && *text.get())
            return text.c_str();
    }
    wchar_t* message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(hr), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring text = length ? std::wstring(message, length) : std::wstring();
    if (message) LocalFree(message);
    return text;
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
