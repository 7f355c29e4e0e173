#pragma once
// The fields of one task object (MTask), shared by the parts that answer its questions.
#include <windows.h>

#include <string>

#include "procwatch_idl.h"
#include "owners/raii.h"

struct TaskState {
    long pid = 0;     // -1 and 0: no process
    long window = 0;  // the top-level window as the interface carries it; 0 and -1: none
    raii::Bstr name;  // executable name; null when unset
    raii::Bstr multiProcessName;
    raii::Bstr exePath;  // kept for the client only
    long memBase = 0;
    long hiRes = 0;      // kept for the client only
    long isIconInProgress = 0;
    raii::ComPtr<IMNameCache4> nameCache;
    bool titleRecorded = false;  // the first window title went to the title cache

    bool HasWindow() const { return window != 0 && window != -1; }
    // The handle as the window manager takes it: the interface's 32 bits, sign-extended.
    HWND WindowHandle() const {
        return reinterpret_cast<HWND>(static_cast<LONG_PTR>(window));
    }
    std::wstring Name() const { return name.c_str(); }
};

// Reads a window's text into at most `chars` - 1 characters; empty without a window.
std::wstring WindowText(HWND window, int chars);
