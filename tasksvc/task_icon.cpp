#include "task_icon.h"

#include <shellapi.h>

#include <string>

#include "ce_calls/ce_process.h"
#include "device_state/device_files.h"
#include "owners/module_instance.h"
#include "name_cache_maps.h"
#include "platform_type.h"
#include "screen/shell_icon.h"
#include "task_caches.h"
#include "text/text_case.h"
#include "window_icons.h"

namespace {

constexpr int kTitleChars = 101;  // a title key reads at most 100 characters of text
constexpr int kBrowserIcon = 205;
constexpr int kDefaultTaskIcon = 206;

struct IconSource {
    std::wstring path;
    long kind = namecache::kNotFound;
};

// Asks the cache for one key; a null BSTR for an empty key, which the cache never knows.
HRESULT AskCache(IMNameCache4* cache, const std::wstring& key, IconSource* source) {
    raii::Bstr name(key.empty() ? nullptr : key.c_str());
    raii::Bstr path;
    long kind = namecache::kNotFound;
    const HRESULT hr = cache->GetIconAndPath(name.get(), &kind, path.put());
    if (FAILED(hr)) return hr;
    source->kind = kind;
    source->path = path.c_str();
    return hr;
}

// Step 2: the name cache, with the registry caches standing in while the scan runs.
HRESULT SourceFromNameCache(TaskState& task, IconSource* source) {
    const std::wstring text = WindowText(task.WindowHandle(), kTitleChars);
    const std::wstring titleKey = text.empty() ? std::wstring() : LowerCase(task.Name() + text);
    bool byTitle = false;
    if (!titleKey.empty()) {
        const HRESULT hr = AskCache(task.nameCache.get(), titleKey, source);
        if (FAILED(hr)) return hr;
        if (!source->path.empty()) {
            byTitle = true;
            task.multiProcessName = raii::Bstr(titleKey.c_str());
            // The caches only stand in while a scan runs: one that cannot be written costs a
            // later look the cached answer, never this one.
            static_cast<void>(taskcache::StoreTitle(titleKey, text));
        }
    }
    if (source->path.empty()) {
        const HRESULT hr = AskCache(task.nameCache.get(), task.Name(), source);
        if (FAILED(hr)) return hr;
    }
    const std::wstring valueName = byTitle ? titleKey : task.Name();
    if (source->kind == namecache::kScanInProgress) {
        task.isIconInProgress = 1;
        source->path = taskcache::IconPath(valueName);
        if (!source->path.empty())
            source->kind = taskcache::IconKind(valueName, namecache::kScanInProgress);
    } else {
        task.isIconInProgress = 0;
        // As the title above: a failed write costs only a later look.
        if (!source->path.empty())
            static_cast<void>(taskcache::StoreIcon(valueName, source->kind, source->path));
    }
    return S_OK;
}

// Step 3: the file the process runs.
std::wstring ProgramFileOf(long pid) {
    const DWORD id = static_cast<DWORD>(pid);
    raii::UniqueHandle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process) process.reset(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process) return std::wstring();
    wchar_t path[MAX_PATH] = {};
    const DWORD length = CeGetModuleFileName(process.get(), path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    return path;
}

HICON FileIcon(const IconSource& source, bool small) {
    if (source.kind == namecache::kShortcut) return ShellFileIcon(source.path.c_str(), small);
    HICON icon = nullptr;
    const std::wstring hostPath = device::FilePath(source.path);
    if (ExtractIconExW(hostPath.c_str(), 0, small ? nullptr : &icon, small ? &icon : nullptr, 1) ==
            0 ||
        !icon)
        return nullptr;
    return icon;
}

// Step 5: the window's icon belongs to the window; the caller gets a copy.
HICON WindowIconCopy(const TaskState& task, bool small) {
    if (!task.HasWindow()) return nullptr;
    const HWND window = task.WindowHandle();
    HICON borrowed = nullptr;
    if (small) {
        borrowed = AskWindowIcon(window, ICON_SMALL);
    } else {
        borrowed = reinterpret_cast<HICON>(GetClassLongPtrW(window, GCLP_HICON));
        if (!borrowed) borrowed = AskWindowIcon(window, ICON_BIG);
    }
    return borrowed ? CopyIcon(borrowed) : nullptr;
}

HICON BrowserIconCopy() {
    HICON shared = LoadIconW(ThisModule(), MAKEINTRESOURCEW(kBrowserIcon));
    return shared ? CopyIcon(shared) : nullptr;
}

}  // namespace

HRESULT TaskIcon(TaskState& task, bool small, HICON* icon) {
    if (!icon) return E_POINTER;
    *icon = nullptr;
    IconSource source;
    if (task.nameCache) {
        const HRESULT hr = SourceFromNameCache(task, &source);
        if (FAILED(hr)) return hr;
    }
    if (source.path.empty() && task.pid != 0) source.path = ProgramFileOf(task.pid);
    if (!source.path.empty()) {
        if (HICON found = FileIcon(source, small)) {
            *icon = found;
            return S_OK;
        }
    }
    HICON windowIcon = WindowIconCopy(task, small);
    if (source.path.empty() || windowIcon) {
        *icon = windowIcon;
    } else if (source.path.find(L"iexplore.exe") != std::wstring::npos) {
        *icon = BrowserIconCopy();
        if (!*icon) *icon = ShellFileIcon(source.path.c_str(), small);
    } else {
        *icon = ShellFileIcon(source.path.c_str(), small);
    }
    if (!*icon) {
        // The library holds no default task icon: the client draws its own.
        const int side = ListIconSize();
        *icon = static_cast<HICON>(LoadImageW(ThisModule(), MAKEINTRESOURCEW(kDefaultTaskIcon),
                                              IMAGE_ICON, side, side, 0));
    }
    return S_OK;
}
