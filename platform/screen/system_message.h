#pragma once
#include <windows.h>

#include <string>

// The system's wording of an error code ("Access is denied."), without the line break that
// ends it; empty when the system has none.
std::wstring SystemMessage(DWORD code);
