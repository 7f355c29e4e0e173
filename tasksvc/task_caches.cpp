#include "task_caches.h"

#include "owners/raii.h"
#include "settings_key.h"

namespace taskcache {

namespace {

constexpr wchar_t kCompany[] = L"Movarin";
constexpr wchar_t kIconKey[] = L"MovarinTaskCacheIcon2";
constexpr wchar_t kPathKey[] = L"MovarinTaskCachePath2";
constexpr wchar_t kTitleKey[] = L"MovarinTaskCacheTitle2";

// One cache key, opened on first use and kept open for the library's life: every task of
// every walk reads and writes it, and opening the key chain each time cost three opens and
// three closes a value. Task objects are free-threaded, so the key is used under its lock.
class CacheKey {
public:
    explicit CacheKey(const wchar_t* product) : product_(product), key_(product, kCompany) {}

    DWORD GetDWORD(const std::wstring& name, DWORD def) {
        raii::Lock hold(lock_);
        const DWORD value = key_.GetDWORD(name.c_str(), def);
        if (value != def || !Reopened(name)) return value;
        return key_.GetDWORD(name.c_str(), def);
    }
    std::wstring GetString(const std::wstring& name) {
        raii::Lock hold(lock_);
        const std::wstring value = key_.GetString(name.c_str(), L"");
        if (!value.empty() || !Reopened(name)) return value;
        return key_.GetString(name.c_str(), L"");
    }
    // A value is written only when it differs from the one stored: most walks find every
    // program as the last one left it.
    LONG SetDWORD(const std::wstring& name, DWORD value) {
        return Write([&] { return key_.SetDWORDIfChanged(name.c_str(), value); });
    }
    LONG SetString(const std::wstring& name, const std::wstring& text) {
        return Write([&] { return key_.SetStringIfChanged(name.c_str(), text.c_str()); });
    }

private:
    // After a miss: when the key held open has been deleted (the desktop's unregistration
    // deletes the caches; another process may have made them again since), opens the key
    // again and answers true.
    bool Reopened(const std::wstring& name) {
        HKEY open = key_.OpenForReading();
        if (!open || RegQueryValueExW(open, name.c_str(), nullptr, nullptr, nullptr, nullptr) !=
                         ERROR_KEY_DELETED)
            return false;
        key_ = SettingsKey(product_, kCompany);
        return true;
    }

    template <typename Set>
    LONG Write(Set set) {
        raii::Lock hold(lock_);
        LONG status = set();
        // The desktop's unregistration deletes the caches under the open key: the next
        // write makes them again.
        if (status == ERROR_KEY_DELETED) {
            key_ = SettingsKey(product_, kCompany);
            status = set();
        }
        return status;
    }

    raii::CriticalSection lock_;
    const wchar_t* const product_;
    SettingsKey key_;
};

CacheKey& IconKinds() {
    static CacheKey key(kIconKey);
    return key;
}

CacheKey& IconPaths() {
    static CacheKey key(kPathKey);
    return key;
}

CacheKey& Titles() {
    static CacheKey key(kTitleKey);
    return key;
}

}  // namespace

long IconKind(const std::wstring& valueName, long fallback) {
    if (valueName.empty()) return fallback;
    return static_cast<long>(IconKinds().GetDWORD(valueName, static_cast<DWORD>(fallback)));
}

std::wstring IconPath(const std::wstring& valueName) {
    if (valueName.empty()) return std::wstring();
    return IconPaths().GetString(valueName);
}

LONG StoreIcon(const std::wstring& valueName, long kind, const std::wstring& path) {
    if (valueName.empty()) return ERROR_SUCCESS;
    const LONG pathStatus = IconPaths().SetString(valueName, path);
    const LONG kindStatus = IconKinds().SetDWORD(valueName, static_cast<DWORD>(kind));
    return pathStatus != ERROR_SUCCESS ? pathStatus : kindStatus;
}

std::wstring Title(const std::wstring& valueName) {
    if (valueName.empty()) return std::wstring();
    return Titles().GetString(valueName);
}

LONG StoreTitle(const std::wstring& valueName, const std::wstring& title) {
    if (valueName.empty()) return ERROR_SUCCESS;
    return Titles().SetString(valueName, title);
}

LONG StoreMissingTitle(const std::wstring& valueName, const std::wstring& title) {
    if (valueName.empty() || !Titles().GetString(valueName).empty()) return ERROR_SUCCESS;
    return Titles().SetString(valueName, title);
}

}  // namespace taskcache
