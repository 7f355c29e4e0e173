#pragma once
// The dialer's list as an earlier run or another process left it in the settings key
// HKCU\Software\Movarin\Dialer, and read back from there.
#include <windows.h>

#include <string>
#include <vector>

struct StoredEntry {
    DWORD contactId;
    std::wstring name;
    std::wstring phone;
    std::wstring sms;
};

// "ContactNumber" (the number of entries unless `count` is given) and each entry's values.
void StoreList(const std::vector<StoredEntry>& entries);
void StoreList(const std::vector<StoredEntry>& entries, DWORD count);
// Raises "cfgid" as a save in another process does.
void RaiseStoredChangeCounter();
// "ContactName_%d" of the stored entries 0 .. "ContactNumber" - 1.
std::vector<std::wstring> StoredNames();
// Entries named "Contact 1" .. "Contact n" with contact ids 101 .. 100 + n.
std::vector<StoredEntry> NumberedContacts(int n);
