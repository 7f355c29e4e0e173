#include "default_item_list.h"

#include "item_store.h"

namespace {

// Writes `list` without its first entry (a group row) as items first, first + 1, ...;
// `written` is their number. S_OK, or the failure of the first item that could not be saved.
HRESULT WriteAfterGroupRow(HKEY itemsKey, const ItemList& list, DWORD first, size_t limit,
                           DWORD* written) {
    *written = 0;
    for (size_t i = 1; i < list.size() && *written < limit; ++i) {
        if (list[i]) {
            const HRESULT saved = list[i]->Save(itemsKey, static_cast<int>(first + *written));
            if (FAILED(saved)) return saved;
        }
        ++*written;
    }
    return S_OK;
}

}  // namespace

HRESULT CreateDefaultItemList() {
    // A single item of the user's own is a list too: only a list without any is replaced.
    if (!ItemStore().StoredListHoldsNoUserItems()) return S_FALSE;
    ItemStore store;
    // The settings key's own write says why, when the key cannot be written at all.
    if (const LONG status = store.Settings().SetDWORD(L"Lines", 2))
        return HRESULT_FROM_WIN32(status);
    raii::UniqueHKey itemsKey = store.OpenItemsKey();
    if (!itemsKey) return E_FAIL;

    ItemList builtIns;
    store.BuiltInItems(builtIns);
    DWORD builtInCount = 0;
    HRESULT hr = WriteAfterGroupRow(itemsKey.get(), builtIns, 0, builtIns.size(), &builtInCount);
    if (FAILED(hr)) return hr;

    ItemList defaults;
    store.DefaultItems(defaults);
    DWORD programCount = 0;
    hr = WriteAfterGroupRow(itemsKey.get(), defaults, builtInCount, kDefaultListMaxPrograms,
                            &programCount);
    if (FAILED(hr)) return hr;

    const DWORD count = builtInCount + programCount;
    LONG status = RegSetValueExW(itemsKey.get(), L"cnt", 0, REG_DWORD,
                                 reinterpret_cast<const BYTE*>(&count), sizeof(count));
    if (status == ERROR_SUCCESS) status = store.Settings().SetDWORD(L"LineBreak0", builtInCount);
    return HRESULT_FROM_WIN32(status);
}
