/*
 * Builds the line each plug-in paints, computed again on every paint. The clock uses the user's
 * current time and short date, and the messages line adds the SMS and e-mail unread counts from
 * HKCU.
 */
#include "phone_plugins.h"

#include "device/registry_places.h"
#include "registry/registry_dword.h"

namespace {

// A missing key or value counts as 0.
DWORD UnreadCount(const wchar_t* key) {
    return RegistryDwordAt(HKEY_CURRENT_USER, key, device::kUnreadCountValue, 0);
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
            // For example, 2 unread texts and 1 unread e-mail give "3 unread messages"; 0 gives
            // "No new messages".
            return unread ? std::to_wstring(unread) + L" unread messages" : L"No new messages";
        }
        case PhonePluginKind::Profile: return L"Profile: Normal";
    }
    return L"";
}
