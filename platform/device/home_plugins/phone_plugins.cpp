#include "phone_plugins.h"

#include "device/registry_places.h"
#include "raii.h"

namespace {

DWORD UnreadCount(const wchar_t* key) {
    raii::UniqueHKey unread;
    DWORD count = 0, type = 0, size = sizeof(count);
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, unread.put()) != ERROR_SUCCESS ||
        RegQueryValueExW(unread.get(), device::kUnreadCountValue, nullptr, &type, reinterpret_cast<BYTE*>(&count),
                         &size) != ERROR_SUCCESS ||
        type != REG_DWORD)
        return 0;
    return count;
}

}  // namespace

std::wstring PhonePluginText(PhonePluginKind kind) {
    switch (kind) {
        case PhonePluginKind::Clock: {
            wchar_t time[64] = {}, date[64] = {};
            GetTimeFormatW(LOCALE_USER_DEFAULT, TIME_NOSECONDS, nullptr, nullptr, time, 64);
            GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, nullptr, nullptr, date, 64);
            return std::wstring(time) + L"   " + date;
        }
        case PhonePluginKind::Upcoming: return L"No upcoming appointments";
        case PhonePluginKind::Messages: {
            const DWORD unread = UnreadCount(device::kSmsUnreadKey) + UnreadCount(device::kTotalEmailUnreadKey);
            return unread ? std::to_wstring(unread) + L" unread messages" : L"No new messages";
        }
        case PhonePluginKind::Profile: return L"Profile: Normal";
    }
    return L"";
}
