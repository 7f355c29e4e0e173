// The stand-in "ril.dll".
#include <windows.h>

#include <string>

#include "device_state/device_section.h"
#include "device/ril.h"
#include "text/text_format.h"

namespace {

device::Section State() { return device::Section(L"Ril"); }

HRESULT Answer(const wchar_t* name, HRESULT fallback) {
    return static_cast<HRESULT>(State().ReadDword(name, static_cast<DWORD>(fallback)));
}

// The one handle this library gives out.
HRIL const kHandle = reinterpret_cast<HRIL>(static_cast<ULONG_PTR>(0x52494C31));

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, void*) {
    if (reason == DLL_PROCESS_ATTACH && State().ReadDword(L"Present", 1) == 0) return FALSE;
    return TRUE;
}

extern "C" __declspec(dllexport) HRESULT WINAPI RIL_Initialize(DWORD index, RILRESULTCALLBACK,
                                                              RILNOTIFYCALLBACK,
                                                              DWORD notificationClasses,
                                                              DWORD param, HRIL* handle) {
    State().AppendLog(L"Initialize",
                      FormatText(L"%u %08x %u", index, notificationClasses, param));
    if (!handle) return E_POINTER;
    const HRESULT answer = Answer(L"InitializeResult", S_OK);
    *handle = SUCCEEDED(answer) ? kHandle : nullptr;
    return answer;
}

extern "C" __declspec(dllexport) HRESULT WINAPI RIL_Deinitialize(HRIL handle) {
    State().AppendLog(L"Deinitialize", handle == kHandle ? L"handle" : L"unknown handle");
    return Answer(L"DeinitializeResult", S_OK);
}

extern "C" __declspec(dllexport) HRESULT WINAPI RIL_SendSupServiceData(HRIL handle,
                                                                      const BYTE* data, DWORD size) {
    if (handle != kHandle || (!data && size) || size % sizeof(wchar_t)) return E_INVALIDARG;
    const auto* text = reinterpret_cast<const wchar_t*>(data);
    State().AppendLog(L"Sent", std::wstring(text, size / sizeof(wchar_t)));
    return Answer(L"SendResult", 1);
}
