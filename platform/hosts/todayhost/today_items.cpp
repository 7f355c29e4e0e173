#include "today_items.h"

#include <raii.h>

#include <algorithm>
#include <cwchar>

#include "registry_dword.h"

namespace {

// Copies a string value into `out` (`count` characters), always terminated; empty when
// missing or of another type.
void ReadString(HKEY key, const wchar_t* name, wchar_t* out, DWORD count) {
    out[0] = 0;
    std::vector<wchar_t> buffer(count + 1, 0);
    DWORD type = 0, size = count * sizeof(wchar_t);
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        buffer[count - 1] = 0;
        wcsncpy(out, buffer.data(), count - 1);
        out[count - 1] = 0;
    }
}

}  // namespace

std::vector<std::unique_ptr<TODAYLISTITEM>> ReadTodayItems() {
    std::vector<std::unique_ptr<TODAYLISTITEM>> items;
    raii::UniqueHKey root;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kTodayItemsKeyPath, 0, KEY_READ, root.put()) != ERROR_SUCCESS)
        return items;
    for (DWORD index = 0;; ++index) {
        auto item = std::make_unique<TODAYLISTITEM>();
        DWORD nameLength = MAX_PATH;
        LONG status = RegEnumKeyExW(root.get(), index, item->name, &nameLength, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) continue;
        raii::UniqueHKey key;
        if (RegOpenKeyExW(root.get(), item->name, 0, KEY_READ, key.put()) != ERROR_SUCCESS) continue;
        item->type = RegistryDword(key.get(), L"Type", 0);
        item->enabled = RegistryDword(key.get(), L"Enabled", 0) != 0;
        item->order = RegistryDword(key.get(), L"Order", 0);
        item->selectability = RegistryDword(key.get(), L"Selectability", 0);
        item->options = RegistryDword(key.get(), L"Options", 0);
        ReadString(key.get(), L"DLL", item->dllPath, MAX_PATH);
        items.push_back(std::move(item));
    }
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        if (a->order != b->order) return a->order < b->order;
        return _wcsicmp(a->name, b->name) < 0;
    });
    return items;
}

bool IsHostedItem(const TODAYLISTITEM& item) {
    return item.enabled && item.type == kTodayItemTypeCustom && item.dllPath[0] != 0;
}
