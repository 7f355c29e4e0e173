/*
 * Writes the dialer's stored list as values of the settings key, and reads it back. These are
 * ContactNumber plus ContactID_i, ContactName_i, ContactPhone_i and ContactSMSPhone_i for each
 * index i. StoreList first removes the Contact values whose index is at or past the new list's
 * size. StoredNames reads names back up to ContactNumber, and RaiseStoredChangeCounter adds one to
 * cfgid.
 */
#include "stored_list.h"

#include <cwchar>
#include <cwctype>

#include "owners/raii.h"
#include "registry_sandbox.h"

namespace {

constexpr wchar_t kSettings[] = L"Software\\Movarin\\Dialer";

std::wstring Name(const wchar_t* stem, size_t n) {
    wchar_t name[64];
    // Name(L"ContactName", 3) gives "ContactName_3".
    swprintf(name, 64, L"%ls_%u", stem, unsigned(n));
    return name;
}

}  // namespace

void StoreList(const std::vector<StoredEntry>& entries) { StoreList(entries, DWORD(entries.size())); }

void StoreList(const std::vector<StoredEntry>& entries, DWORD count) {
    // The values of entries past the list, which an earlier list of the test left, go: a
    // count that its entries do not back reads the entries that are there.
    raii::UniqueHKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kSettings, 0, KEY_ALL_ACCESS, key.put()) ==
        ERROR_SUCCESS) {
        std::vector<std::wstring> stale;
        wchar_t name[256];
        // Names are collected first and deleted only after the loop, since deleting during
        // enumeration by index would shift the indexes that remain.
        for (DWORD i = 0;; ++i) {
            DWORD size = 256;
            if (RegEnumValueW(key.get(), i, name, &size, nullptr, nullptr, nullptr, nullptr) !=
                ERROR_SUCCESS)
                break;
            const wchar_t* under = wcsrchr(name, L'_');
            // With 3 entries, ContactPhone_5 parses to 5 >= 3 and is marked. ContactNumber matches
            // the prefix but has no underscore, so it is kept.
            if (wcsncmp(name, L"Contact", 7) == 0 && under && iswdigit(under[1]) &&
                wcstoul(under + 1, nullptr, 10) >= entries.size())
                stale.push_back(name);
        }
        for (const std::wstring& value : stale) RegDeleteValueW(key.get(), value.c_str());
    }
    // The count may differ from entries.size(), which lets a test store a count that its entries
    // do not back.
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"ContactNumber", count);
    for (size_t i = 0; i < entries.size(); ++i) {
        const StoredEntry& e = entries[i];
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, Name(L"ContactID", i).c_str(), e.contactId);
        testreg::WriteString(HKEY_CURRENT_USER, kSettings, Name(L"ContactName", i).c_str(), e.name);
        testreg::WriteString(HKEY_CURRENT_USER, kSettings, Name(L"ContactPhone", i).c_str(), e.phone);
        testreg::WriteString(HKEY_CURRENT_USER, kSettings, Name(L"ContactSMSPhone", i).c_str(), e.sms);
    }
}

void RaiseStoredChangeCounter() {
    const DWORD counter = testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"cfgid", 0);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"cfgid", counter + 1);
}

std::vector<std::wstring> StoredNames() {
    std::vector<std::wstring> names;
    const DWORD count = testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"ContactNumber", 0);
    // The 1000 cap bounds the loop when ContactNumber holds a huge value.
    for (DWORD i = 0; i < count && i < 1000; ++i)
        names.push_back(testreg::ReadString(HKEY_CURRENT_USER, kSettings, Name(L"ContactName", i).c_str()));
    return names;
}

std::vector<StoredEntry> NumberedContacts(int n) {
    std::vector<StoredEntry> entries;
    for (int i = 1; i <= n; ++i)
        entries.push_back({DWORD(100 + i), L"Contact " + std::to_wstring(i),
                           L"+44 20 7946 0" + std::to_wstring(100 + i), L""});
    return entries;
}
