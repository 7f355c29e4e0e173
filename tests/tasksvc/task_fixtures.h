#pragma once
// Task objects and windows of the test process for the task tests.
#include <windows.h>

#include <string>

#include "procwatch_idl.h"
#include "owners/raii.h"

// A task object as the service makes one; null fields are left unset.
struct TaskSetup {
    long pid = 0;
    HWND window = nullptr;
    const wchar_t* name = nullptr;
    IMNameCache4* cache = nullptr;
};
raii::ComPtr<IMTask3> NewTask(const TaskSetup& setup);

raii::ComPtr<IMNameCache4> NewNameCache();

// A visible top-level window of this thread with a class icon and the icons that WM_GETICON
// answers (any may be null); the window does not own them.
class IconWindow {
public:
    IconWindow(const wchar_t* text, HICON classIcon, HICON big, HICON small);
    ~IconWindow();
    IconWindow(const IconWindow&) = delete;
    IconWindow& operator=(const IconWindow&) = delete;
    HWND get() const { return window_.get(); }

private:
    std::wstring className_;
    raii::UniqueWindow window_;
};

// The handle as the task interface carries it.
long HandleValue(const void* handle);
HICON IconFromValue(long value);

// Task caches below HKCU\Software\Movarin.
void ClearTaskCaches();
std::wstring CachedPath(const std::wstring& valueName);
DWORD CachedKind(const std::wstring& valueName);
std::wstring CachedTitle(const std::wstring& valueName);
// When any of the three caches was last written to, however it was written; 0 when none is
// there.
ULONGLONG TaskCachesLastWritten();
