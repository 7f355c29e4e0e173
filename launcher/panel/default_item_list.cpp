#include "default_item_list.h"

#include "item_store.h"
#include "registry/registry_dword.h"

namespace {

// Writes `list` without its first entry (a group row) as items first, first + 1, ...;
// `written` is their number, `wrote` set when a value had to be written. S_OK, or the failure
// of the first item that could not be saved.
HRESULT WriteAfterGroupRow(HKEY itemsKey, const ItemList& list, DWORD first, size_t limit,
                           DWORD* written, bool* wrote) {
    *written = 0;
    for (size_t i = 1; i < list.size() && *written < limit; ++i) {
        if (list[i]) {
            const HRESULT saved =
                list[i]->Save(itemsKey, static_cast<int>(first + *written), wrote);
            if (FAILED(saved)) return saved;
        }
        ++*written;
    }
    return S_OK;
}

// "cnt" of the items key, written only when it differs; `wrote` set when it was.
LONG WriteCount(HKEY itemsKey, DWORD count, bool* wrote) {
    // Read with a fallback that differs from `count`: equal means stored as a DWORD of it.
    if (RegistryDword(itemsKey, L"cnt", count + 1) == count) return ERROR_SUCCESS;
    const LONG status = RegSetValueExW(itemsKey, L"cnt", 0, REG_DWORD,
                                       reinterpret_cast<const BYTE*>(&count), sizeof(count));
    if (status == ERROR_SUCCESS) *wrote = true;
    return status;
}

}  // namespace

HRESULT CreateDefaultItemList() {
    // A single item of the user's own is a list too: only a list without any is replaced.
    if (!ItemStore().StoredListHoldsNoUserItems()) return S_FALSE;
    ItemStore store;
    bool wrote = false;
    // Running panels show what was written, all of it or the part before a failure, once
    // "cfgid" moves. A failure to write goes first; a raise that fails is the answer otherwise.
    const auto finish = [&](HRESULT result) {
        const HRESULT raised = wrote ? store.RaiseChangeCounter() : S_OK;
        return FAILED(result) ? result : raised;
    };
    bool one = false;
    // The settings key's own write says why, when the key cannot be written at all.
    if (const LONG status = store.Settings().SetDWORDIfChanged(L"Lines", 2, &one))
        return HRESULT_FROM_WIN32(status);
    wrote |= one;
    raii::UniqueHKey itemsKey = store.OpenItemsKey();
    if (!itemsKey) return finish(E_FAIL);

    ItemList builtIns;
    store.BuiltInItems(builtIns);
    DWORD builtInCount = 0;
    HRESULT hr = WriteAfterGroupRow(itemsKey.get(), builtIns, 0, builtIns.size(), &builtInCount,
                                    &wrote);
    if (FAILED(hr)) return finish(hr);

    ItemList defaults;
    store.DefaultItems(defaults);
    DWORD programCount = 0;
    hr = WriteAfterGroupRow(itemsKey.get(), defaults, builtInCount, kDefaultListMaxPrograms,
                            &programCount, &wrote);
    if (FAILED(hr)) return finish(hr);

    LONG status = WriteCount(itemsKey.get(), builtInCount + programCount, &wrote);
    if (status == ERROR_SUCCESS) {
        one = false;
        status = store.Settings().SetDWORDIfChanged(L"LineBreak0", builtInCount, &one);
        wrote |= one;
    }
    return finish(HRESULT_FROM_WIN32(status));
}
