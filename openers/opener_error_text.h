#pragma once
// The text of an opener's error box for a failed COM call.
#include <windows.h>

#include <string>

// The error's description; when that is empty and the failure is one an opener meets when
// `product` is not installed as it should be (its class not registered, its library missing or
// of another version) or memory ran out, words that say what is missing and what to do; else
// the system's message for `hr` (neutral language, one trailing line break removed); when the
// system has none, "IDispatch error #n" for a dispatch error code (0x8004xxxx with xxxx at
// least 0x201, n = xxxx - 0x200), else "Unknown error 0x..." with the code; "error" when all of
// these are empty.
std::wstring ComErrorText(HRESULT hr, const std::wstring& description, const wchar_t* product);
