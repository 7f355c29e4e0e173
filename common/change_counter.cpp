#include "change_counter.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "owners/raii.h"

const wchar_t kChangeCounterName[] = L"cfgid";
const wchar_t kChangeCounterMutex[] = L"Movarin.ChangeCounter";

namespace {

// Decimal digits only, as another program's text counter holds them; anything else is no count.
bool ParseCount(const std::wstring& text, DWORD& value) {
    if (text.empty() || text.size() > 10) return false;
    unsigned long long parsed = 0;
    for (wchar_t c : text) {
        if (c < L'0' || c > L'9') return false;
        parsed = parsed * 10 + static_cast<unsigned>(c - L'0');
    }
    if (parsed > MAXDWORD) return false;
    value = static_cast<DWORD>(parsed);
    return true;
}

}  // namespace

DWORD ReadChangeCounter(SettingsKey& key) {
    HKEY handle = key.OpenForReading();
    if (!handle) return 0;
    // One query whatever the form, as a panel reads it on every tick: a count as text has at
    // most ten digits and its NUL, and a longer text is no count.
    wchar_t data[12] = {};
    DWORD type = 0, size = sizeof(data) - sizeof(wchar_t);
    LONG status = RegQueryValueExW(handle, kChangeCounterName, nullptr, &type,
                                   reinterpret_cast<BYTE*>(data), &size);
    // Another program deleted the key and may have made it anew (an uninstall and install
    // while the panel runs): the counter is read from the key as it is now, and the reads
    // that its change brings about follow.
    if (key.ForgetIfDeleted(status)) {
        handle = key.OpenForReading();
        if (!handle) return 0;
        size = sizeof(data) - sizeof(wchar_t);
        status = RegQueryValueExW(handle, kChangeCounterName, nullptr, &type,
                                  reinterpret_cast<BYTE*>(data), &size);
    }
    if (status != ERROR_SUCCESS) return 0;
    DWORD value = 0;
    if (type == REG_DWORD) {
        if (size != sizeof(value)) return 0;
        memcpy(&value, data, sizeof(value));
        return value;
    }
    if (type == REG_SZ && ParseCount(std::wstring(data, wcsnlen(data, size / sizeof(wchar_t))), value))
        return value;
    return 0;
}

LONG RaiseChangeCounter(SettingsKey& key, DWORD* raisedFrom, DWORD waitMs) {
    raii::UniqueHandle mutex(CreateMutexW(nullptr, FALSE, kChangeCounterMutex));
    if (!mutex) return static_cast<LONG>(GetLastError());
    switch (WaitForSingleObject(mutex.get(), waitMs)) {
    case WAIT_OBJECT_0:
    // A holder that ended mid-raise either stored its value or did not: what is stored now is
    // a whole count to go on from.
    case WAIT_ABANDONED:
        break;
    case WAIT_TIMEOUT:
        return ERROR_TIMEOUT;
    default:
        return static_cast<LONG>(GetLastError());
    }
    const DWORD before = ReadChangeCounter(key);
    const LONG status = key.SetDWORD(kChangeCounterName, before + 1);
    ReleaseMutex(mutex.get());
    if (status == ERROR_SUCCESS && raisedFrom) *raisedFrom = before;
    return status;
}

LONG PendingChangeCount::Raise(SettingsKey& key, DWORD* raisedFrom) {
    const LONG status = RaiseChangeCounter(key, raisedFrom, 0);
    pending_ = status == ERROR_TIMEOUT;
    return pending_ ? ERROR_IO_PENDING : status;
}

bool PendingChangeCount::RaiseIfPending(SettingsKey& key, DWORD* raisedFrom) {
    return pending_ && Raise(key, raisedFrom) == ERROR_SUCCESS;
}
