#pragma once
// The text of an opener's error box for a failed COM call.
#include <windows.h>

#include <string>

// The error's description; when that is empty, the system's message for `hr` (neutral
// language, one trailing line break removed); when the system has none, "IDispatch error #n"
// for a dispatch error code (0x8004xxxx with xxxx at least 0x201, n = xxxx - 0x200), else
// "Unknown error 0x..." with the code; "error" when all of these are empty.
std::wstring ComErrorText(HRESULT hr, const std::wstring& description);
