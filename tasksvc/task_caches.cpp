#include "task_caches.h"

#include "settings_key.h"

namespace taskcache {

namespace {

constexpr wchar_t kCompany[] = L"Movarin";
constexpr wchar_t kIconKey[] = L"MovarinTaskCacheIcon2";
constexpr wchar_t kPathKey[] = L"MovarinTaskCachePath2";
constexpr wchar_t kTitleKey[] = L"MovarinTaskCacheTitle2";

}  // namespace

long IconKind(const std::wstring& valueName, long fallback) {
    if (valueName.empty()) return fallback;
    return static_cast<long>(
        SettingsKey(kIconKey, kCompany).GetDWORD(valueName.c_str(), static_cast<DWORD>(fallback)));
}

std::wstring IconPath(const std::wstring& valueName) {
    if (valueName.empty()) return std::wstring();
    return SettingsKey(kPathKey, kCompany).GetString(valueName.c_str(), L"");
}

void StoreIcon(const std::wstring& valueName, long kind, const std::wstring& path) {
    if (valueName.empty()) return;
    SettingsKey(kPathKey, kCompany).SetString(valueName.c_str(), path.c_str());
    SettingsKey(kIconKey, kCompany).SetDWORD(valueName.c_str(), static_cast<DWORD>(kind));
}

std::wstring Title(const std::wstring& valueName) {
    if (valueName.empty()) return std::wstring();
    return SettingsKey(kTitleKey, kCompany).GetString(valueName.c_str(), L"");
}

void StoreTitle(const std::wstring& valueName, const std::wstring& title) {
    if (valueName.empty()) return;
    SettingsKey(kTitleKey, kCompany).SetString(valueName.c_str(), title.c_str());
}

}  // namespace taskcache
