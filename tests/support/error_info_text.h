#pragma once
// The description of the thread's error information, where a failed COM call or registration
// leaves its reason; "<none>" when there is none. Taking it clears it.
#include <windows.h>
#include <oleauto.h>

#include <string>

#include "owners/raii.h"

inline std::wstring TakeErrorInfoText() {
    raii::ComPtr<IErrorInfo> info;
    if (GetErrorInfo(0, info.put()) != S_OK || !info) return L"<none>";
    raii::Bstr description;
    info->GetDescription(description.put());
    return description.c_str() ? description.c_str() : L"";
}
