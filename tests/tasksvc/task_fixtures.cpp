/*
 * Test helpers around task objects, test windows and the registry caches. NewTask and NewNameCache
 * create COM objects and fail the current test if creation does. IconWindow registers a class of
 * its own per window and answers WM_GETICON from window properties that IconWindowProc reads. The
 * cache helpers read or delete the three keys below HKCU\Software\Movarin, and
 * TaskCachesLastWritten reports the newest key write time.
 */
#include "task_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "name_cache.h"
#include "registry_sandbox.h"
#include "task_object.h"

namespace {

constexpr wchar_t kBigIconProp[] = L"TestBigIcon";
constexpr wchar_t kSmallIconProp[] = L"TestSmallIcon";

// ICON_BIG reads the big property, any other request the small one; an unset property answers 0.
LRESULT CALLBACK IconWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETICON)
        return reinterpret_cast<LRESULT>(
            GetPropW(window, wParam == ICON_BIG ? kBigIconProp : kSmallIconProp));
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t kCachesRoot[] = L"Software\\Movarin";

// "MovarinTaskCachePath2" gives "Software\Movarin\MovarinTaskCachePath2".
std::wstring CacheKey(const wchar_t* word) { return std::wstring(kCachesRoot) + L"\\" + word; }

}  // namespace

raii::ComPtr<IMTask3> NewTask(const TaskSetup& setup) {
    raii::ComPtr<IMTask3> task;
    EXPECT_EQ(S_OK, MTask::CreateInstance(IID_IMTask3, task.put_void()));
    // A failed creation is reported by the EXPECT above and returns an empty pointer.
    if (!task) return task;
    // PID and window are always set, zero included; name and cache only when given.
    task->put_PID(setup.pid);
    task->put_WindowHandle(HandleValue(setup.window));
    if (setup.name) task->put_Name(raii::Bstr(setup.name).get());
    if (setup.cache) task->put_NameCache(setup.cache);
    return task;
}

raii::ComPtr<IMNameCache4> NewNameCache() {
    raii::ComPtr<IMNameCache4> cache;
    EXPECT_EQ(S_OK, MNameCache::CreateInstance(IID_IMNameCache4, cache.put_void()));
    return cache;
}

IconWindow::IconWindow(const wchar_t* text, HICON classIcon, HICON big, HICON small) {
    // A counter gives each window its own class, so windows in one test can carry different class
    // icons.
    static int serial = 0;
    className_ = L"TaskTestWindow" + std::to_wstring(++serial);
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = IconWindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = classIcon;
    windowClass.lpszClassName = className_.c_str();
    RegisterClassW(&windowClass);
    window_.reset(CreateWindowExW(0, className_.c_str(), text, WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  0, 0, 200, 100, nullptr, nullptr, windowClass.hInstance,
                                  nullptr));
    // The properties hold the caller's icons without owning them.
    if (big) SetPropW(window_.get(), kBigIconProp, big);
    if (small) SetPropW(window_.get(), kSmallIconProp, small);
}

IconWindow::~IconWindow() {
    if (window_) {
        RemovePropW(window_.get(), kBigIconProp);
        RemovePropW(window_.get(), kSmallIconProp);
    }
    // The window goes first, since a class still in use by a window cannot be unregistered.
    window_.reset();
    UnregisterClassW(className_.c_str(), GetModuleHandleW(nullptr));
}

long HandleValue(const void* handle) {
    // IconFromValue widens back through LONG_PTR, so a round trip gives the same handle value.
    return static_cast<long>(reinterpret_cast<LONG_PTR>(handle));
}

HICON IconFromValue(long value) {
    return reinterpret_cast<HICON>(static_cast<LONG_PTR>(value));
}

void ClearTaskCaches() {
    for (const wchar_t* word :
         {L"MovarinTaskCacheIcon2", L"MovarinTaskCachePath2", L"MovarinTaskCacheTitle2"})
        testreg::DeleteTree(HKEY_CURRENT_USER, CacheKey(word).c_str());
}

std::wstring CachedPath(const std::wstring& valueName) {
    return testreg::ReadString(HKEY_CURRENT_USER, CacheKey(L"MovarinTaskCachePath2").c_str(),
                               valueName.c_str());
}

DWORD CachedKind(const std::wstring& valueName) {
    // Reads 0 when the value is missing.
    return testreg::ReadDword(HKEY_CURRENT_USER, CacheKey(L"MovarinTaskCacheIcon2").c_str(),
                              valueName.c_str(), 0);
}

ULONGLONG TaskCachesLastWritten() {
    ULONGLONG latest = 0;
    for (const wchar_t* word :
         {L"MovarinTaskCacheIcon2", L"MovarinTaskCachePath2", L"MovarinTaskCacheTitle2"}) {
        raii::UniqueHKey key;
        // A key that cannot be opened is skipped, so with none present the result stays 0.
        if (RegOpenKeyExW(HKEY_CURRENT_USER, CacheKey(word).c_str(), 0, KEY_READ, key.put()) !=
            ERROR_SUCCESS)
            continue;
        FILETIME written{};
        if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, &written) == ERROR_SUCCESS)
            latest = std::max(latest, ULARGE_INTEGER{{written.dwLowDateTime,
                                                      written.dwHighDateTime}}.QuadPart);
    }
    return latest;
}

std::wstring CachedTitle(const std::wstring& valueName) {
    return testreg::ReadString(HKEY_CURRENT_USER, CacheKey(L"MovarinTaskCacheTitle2").c_str(),
                               valueName.c_str());
}
