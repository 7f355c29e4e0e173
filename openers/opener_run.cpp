#include "opener_run.h"

#include <ole2.h>

#include "homeframe_idl.h"
#include "opener_command.h"
#include "opener_error_text.h"
#include "owners/raii.h"
#include "test_hooks/test_seams.h"

namespace {

constexpr DWORD kAnyClassContext =
    CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER | CLSCTX_REMOTE_SERVER;
constexpr int kOtherFailureExitCode = 3;

// The description that the object left for a failed call on `iid`, when it says it leaves one.
std::wstring ErrorDescription(IUnknown* object, REFIID iid) {
    raii::ComPtr<ISupportErrorInfo> support;
    if (FAILED(object->QueryInterface(IID_ISupportErrorInfo, support.put_void())) || !support)
        return {};
    if (support->InterfaceSupportsErrorInfo(iid) != S_OK) return {};
    raii::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info) return {};
    raii::Bstr description;
    if (FAILED(info->GetDescription(description.put()))) return {};
    return description.c_str();
}

struct CallResult {
    HRESULT hr = S_OK;
    std::wstring description;
};

// What the desktop library made of the request: S_OK when it took it (DoDetailsEx answered
// S_OK); a failure, with the reason it left, when it took it and failed; S_FALSE when it
// declined or is not installed, and then nothing is shown.
CallResult OfferToDesktop(const OpenerBuild& build, const std::wstring& line,
                          const OpenerRequest& request) {
    CallResult result;
    try {
        raii::ComPtr<IUnknown> object;
        if (FAILED(CreateOpenerObject(kDesktopProgId, __uuidof(IHomeframeHome), object.put()))) {
            result.hr = S_FALSE;
            return result;
        }
        auto* desktop = static_cast<IHomeframeHome*>(object.get());
        raii::Bstr command(build.commandWord);
        raii::Bstr parameters(line.c_str());
        LONG ignored = 0;
        result.hr = desktop->DoDetailsEx(request.window, command.get(), parameters.get(),
                                         request.mode, &ignored);
        if (FAILED(result.hr))
            result.description = ErrorDescription(object.get(), __uuidof(IHomeframeHome));
        else if (result.hr != S_OK)
            result.hr = S_FALSE;
    } catch (...) {
        // The request could not even be put to the desktop: the opener shows the dialog
        // itself, and a failure of its own is reported there.
        result = CallResult{S_FALSE, {}};
    }
    return result;
}

CallResult CallPanel(const OpenerBuild& build, const PanelCall& call,
                     const OpenerRequest& request) {
    raii::ComPtr<IUnknown> object;
    CallResult result;
    result.hr = CreateOpenerObject(build.progId, *call.iid, object.put());
    if (FAILED(result.hr)) return result;
    result.hr = call.doDetails(object.get(), request.window, request.mode);
    if (FAILED(result.hr)) result.description = ErrorDescription(object.get(), *call.iid);
    return result;
}

void ShowFailure(const OpenerBuild& build, const wchar_t* text) {
    seams::ShowMessageBox(nullptr, text, build.caption, MB_ICONHAND);
}

// The box for a failed COM call, in words where the object left none; the exit code.
int ShowFailure(const OpenerBuild& build, const CallResult& failure) {
    ShowFailure(build, ComErrorText(failure.hr, failure.description, build.product).c_str());
    return static_cast<int>(failure.hr);
}

}  // namespace

HRESULT CreateOpenerObject(const wchar_t* progId, REFIID iid, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!progId) return E_INVALIDARG;
    CLSID clsid = {};
    HRESULT hr = progId[0] == L'{' ? CLSIDFromString(progId, &clsid)
                                   : CLSIDFromProgID(progId, &clsid);
    if (FAILED(hr)) return hr;
    raii::ComPtr<IUnknown> unknown;
    hr = CoCreateInstance(clsid, nullptr, kAnyClassContext, IID_IUnknown, unknown.put_void());
    if (FAILED(hr)) return hr;
    if (!unknown) return E_POINTER;
    hr = OleRun(unknown.get());
    if (FAILED(hr)) return hr;
    hr = unknown->QueryInterface(iid, reinterpret_cast<void**>(out));
    if (SUCCEEDED(hr) && !*out) return E_POINTER;
    return hr;
}

int RunOpener(const OpenerBuild& build, const std::wstring& line, const PanelCall& call) {
    try {
        const OpenerRequest request = ReadOpenerCommand(build, line);
        // Every object below is released before COM ends with this object.
        raii::ComInit com(COINIT_MULTITHREADED);
        // A thread that has COM in another model already can use it as it is.
        if (FAILED(com.result()) && com.result() != RPC_E_CHANGED_MODE)
            return ShowFailure(build, CallResult{com.result(), {}});
        if (request.offerToDesktop) {
            const CallResult handOver = OfferToDesktop(build, line, request);
            // The desktop starts its own opener for the request; this one has nothing left to
            // do, unless the desktop took the request and failed: then it says why.
            if (handOver.hr == S_OK) return 0;
            if (FAILED(handOver.hr)) return ShowFailure(build, handOver);
        }
        const CallResult result = CallPanel(build, call, request);
        if (FAILED(result.hr)) return ShowFailure(build, result);
        return 0;
    } catch (...) {
        ShowFailure(build, L"Exception in user interface");
        return kOtherFailureExitCode;
    }
}
