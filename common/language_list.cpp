#include "language_list.h"

#include <string>

#include "change_counter.h"
#include "dialog_controls.h"
#include "registry/registry_dword.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

void FillLanguageList(HWND dialog, int listId, const UINT (&nameIds)[kListedLanguageCount],
                      DWORD current, SettingsKey* translateWith) {
    for (int i = 0; i < kListedLanguageCount; ++i) {
        const std::wstring name = translateWith ? LoadTranslatedString(nameIds[i], translateWith)
                                                : LoadResString(nameIds[i]);
        ListBoxAddWithData(dialog, listId, name.c_str(), kListedLanguages[i],
                           kListedLanguages[i] == current);
    }
}

namespace {

constexpr wchar_t kLanguageValue[] = L"LanguageID";

LONG MoveMark(SettingsKey& key, ChangeMark mark) {
    switch (mark) {
    case ChangeMark::Counter:
        return RaiseChangeCounter(key);
    case ChangeMark::ModifiedTime:
        return key.SetDWORD(L"LastModifiedTime", seams::TickCount());
    case ChangeMark::None:
        break;
    }
    return ERROR_SUCCESS;
}

}  // namespace

LONG StoreLanguage(SettingsKey& key, DWORD lcid, ChangeMark mark) {
    DWORD before = 0;
    const bool stored = ReadRegistryDword(key.OpenForReading(), kLanguageValue, before);
    bool wrote = false;
    const LONG status = key.SetDWORDIfChanged(kLanguageValue, lcid, &wrote);
    if (status != ERROR_SUCCESS || !wrote) return status;
    const LONG marked = MoveMark(key, mark);
    if (marked == ERROR_SUCCESS) return ERROR_SUCCESS;
    // A language stored without its mark would never reach the running panel, and a second
    // try would find it stored and move nothing: the language goes back to what it was. The
    // mark's failure is the one returned; one of this step would tell the caller nothing more.
    if (stored)
        key.SetDWORD(kLanguageValue, before);
    else
        RegDeleteValueW(key.Open(), kLanguageValue);
    return marked;
}

LONG StoreSuiteLanguage(DWORD lcid, std::wstring* failedProduct) {
    struct Product {
        const wchar_t* word;
        ChangeMark mark;
    };
    static const Product kProducts[] = {
        {L"Desktop", ChangeMark::None},
        {L"Launcher", ChangeMark::Counter},
        {L"Dialer", ChangeMark::Counter},
        {L"TaskManager", ChangeMark::ModifiedTime},
    };
    LONG first = ERROR_SUCCESS;
    for (const Product& product : kProducts) {
        SettingsKey key(product.word, L"Movarin");
        const LONG status = StoreLanguage(key, lcid, product.mark);
        if (status != ERROR_SUCCESS && first == ERROR_SUCCESS) {
            first = status;
            if (failedProduct) *failedProduct = product.word;
        }
    }
    return first;
}
