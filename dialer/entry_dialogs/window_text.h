#pragma once
// A window's whole text, however long, for the entry dialogs' fields.
#include <windows.h>

#include <string>

std::wstring WindowText(HWND window);
