#include "default_item_list.h"

#include "item_store.h"

namespace {

// Writes `list` without its first entry (a group row) as items first, first + 1, ...; the
// number written.
DWORD WriteAfterGroupRow(HKEY itemsKey, const ItemList& list, DWORD first, size_t limit) {
    DWORD written = 0;
    for (size_t i = 1; i < list.size() && written < limit; ++i) {
        if (list[i]) list[i]->Save(itemsKey, static_cast<int>(first + written));
        ++written;
    }
    return written;
}

}  // namespace

bool CreateDefaultItemList() {
    // A single item of the user's own is a list too: only a list without any is replaced.
    if (!ItemStore().StoredListHoldsNoUserItems()) return false;
    ItemStore store;
    raii::UniqueHKey itemsKey = store.OpenItemsKey();
    if (!itemsKey) return false;

    ItemList builtIns;
    store.BuiltInItems(builtIns);
    const DWORD builtInCount = WriteAfterGroupRow(itemsKey.get(), builtIns, 0, builtIns.size());

    ItemList defaults;
    store.DefaultItems(defaults);
    const DWORD programCount =
        WriteAfterGroupRow(itemsKey.get(), defaults, builtInCount, kDefaultListMaxPrograms);

    const DWORD count = builtInCount + programCount;
    RegSetValueExW(itemsKey.get(), L"cnt", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count),
                   sizeof(count));
    store.Settings().SetDWORD(L"Lines", 2);
    store.Settings().SetDWORD(L"LineBreak0", builtInCount);
    return true;
}
