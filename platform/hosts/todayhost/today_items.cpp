/*
 * Reads the Today item records from the registry into TODAYLISTITEM structures and sorts them;
 * IsHostedItem then picks the ones the screen loads. Each subkey gives the item's name, its DWORD
 * settings and its library path. Missing values read as 0 or empty.
 */
#include "today_items.h"

#include <owners/raii.h>

#include <algorithm>
#include <cwchar>

#include "registry/registry_dword.h"
#include "registry/registry_string.h"

namespace {

// Copies a string value with its NUL into `out` of `count` characters; empty when missing, of
// another type, or too long to fit whole (a cut path would name another file).
void ReadString(HKEY key, const wchar_t* name, wchar_t* out, size_t count) {
    // Set first so every failing path leaves an empty string. With count MAX_PATH (260), a
    // 259-character text plus its NUL fits, and a 260-character text gives empty.
    out[0] = 0;
    std::wstring text;
    if (ReadRegistryString(key, name, text, RegistryText::Expandable) && text.size() < count)
        wmemcpy(out, text.c_str(), text.size() + 1);
}

}  // namespace

std::vector<std::unique_ptr<TODAYLISTITEM>> ReadTodayItems() {
    std::vector<std::unique_ptr<TODAYLISTITEM>> items;
    raii::UniqueHKey root;
    // With no items key, the list is empty.
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kTodayItemsKeyPath, 0, KEY_READ, root.put()) != ERROR_SUCCESS)
        return items;
    for (DWORD index = 0;; ++index) {
        auto item = std::make_unique<TODAYLISTITEM>();
        // The length is reset every round because RegEnumKeyExW overwrites it with the length it
        // read.
        DWORD nameLength = MAX_PATH;
        LONG status = RegEnumKeyExW(root.get(), index, item->name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        // A subkey that cannot be read is skipped, and the enumeration goes on with the next
        // index.
        if (status != ERROR_SUCCESS) continue;
        raii::UniqueHKey key;
        if (RegOpenKeyExW(root.get(), item->name, 0, KEY_READ, key.put()) != ERROR_SUCCESS) continue;
        item->type = RegistryDword(key.get(), L"Type", 0);
        // Any non-zero Enabled counts as enabled.
        item->enabled = RegistryDword(key.get(), L"Enabled", 0) != 0;
        item->order = RegistryDword(key.get(), L"Order", 0);
        item->selectability = RegistryDword(key.get(), L"Selectability", 0);
        item->options = RegistryDword(key.get(), L"Options", 0);
        ReadString(key.get(), L"DLL", item->dllPath, MAX_PATH);
        items.push_back(std::move(item));
    }
    // Sorts by ascending Order, and equal orders by name without regard to case. Order 2 "b",
    // Order 1 "Z" and Order 1 "a" come out as "a", "Z", "b".
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        if (a->order != b->order) return a->order < b->order;
        return _wcsicmp(a->name, b->name) < 0;
    });
    return items;
}

bool IsHostedItem(const TODAYLISTITEM& item) {
    // The empty-path test drops an item whose DLL value was missing, not a string, or too long.
    return item.enabled && item.type == kTodayItemTypeCustom && item.dllPath[0] != 0;
}
