#pragma once
// A failure caught as an exception, told to the caller with its code and its reason in words.
#include <windows.h>

#include <string>

// Inside a catch block: the failure code of the exception being handled (E_OUTOFMEMORY,
// E_FAIL, E_UNEXPECTED for one of no known kind), with its reason in `reason`.
HRESULT CaughtFailure(std::wstring* reason);

// Inside a catch block of a method of `clsid`'s interface `iid`: leaves "<what>: <reason>." as
// the object's error information and returns the failure's code, so that the caller (an
// opener's box) says what failed and why.
HRESULT ReportCaughtFailure(REFCLSID clsid, REFIID iid, const std::wstring& what);
