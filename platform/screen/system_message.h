#pragma once
#include <windows.h>

#include <string>

// The system's wording of an error code ("Access is denied."), without the line break that
// ends it; empty when the system has none.
std::wstring SystemMessage(DWORD code);

// The system's wording with the code, as a failure is told to the person: "Access is denied.
// (error 5)", or "(error 5)" alone when the system has no words for it.
std::wstring SystemErrorText(DWORD code);
