#pragma once
// The dialogs name the device's folders: "\" is the root of the device's drive C:, wherever the
// program was started. An opener started from a shell runs in that shell's folder, a folder of
// this machine, so the dialog tests run in a folder of another drive: the test program's own.
#include <windows.h>

#include <cwctype>

// True when the current folder is now one whose drive is not C:.
inline bool RunFromTheProgramsFolder() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    wchar_t* slash = wcsrchr(folder, L'\\');
    if (slash) *slash = L'\0';
    return SetCurrentDirectoryW(folder) && std::towupper(folder[0]) != L'C';
}
