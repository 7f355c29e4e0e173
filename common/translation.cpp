/*
 * Resolves user-interface text at run time. LanguageId settles the language once per process from
 * the settings key and caches it. Lookup finds that language's row in gTranslationTable and scans
 * its entries, either by module, resource and item, or, for item 0, by the exact English text. The
 * remaining functions wrap Lookup for string resources, menu-bar buttons, dialog controls, menu
 * items and list boxes, and each keeps the caller's own text when the lookup gives nothing.
 */
#include "translation.h"

#include <commctrl.h>

#include "dialog_controls.h"
#include "owners/module_instance.h"

namespace {

// Process-wide language; 0 until the first LanguageId. Read and written on user-interface
// threads only, without a lock.
DWORD gLanguageCache = 0;

bool IsKnownLanguage(DWORD lcid) {
    for (DWORD known : kLanguageLcids)
        if (known == lcid) return true;
    return false;
}

bool HasText(const wchar_t* text) { return text && *text; }

std::wstring OrEmpty(const wchar_t* text) { return text ? text : L""; }

const TranslationRow* RowFor(DWORD lcid) {
    for (const TranslationRow& row : gTranslationTable.rows)
        if (row.lcid == lcid) return &row;
    return nullptr;
}

}  // namespace

DWORD LanguageId(SettingsKey* key) {
    if (gLanguageCache != 0) return gLanguageCache;
    // Keeps the primary language of the user's LCID and forces the default sublanguage: 0x0809
    // gives 0x09 | 0x400 = 0x409, which is 1033.
    const DWORD localeDefault = (GetUserDefaultLCID() & 0xFF) | 0x400;
    // The cache is 0 here, so without a key the value stays 0, which is not a known language and
    // ends as English below.
    DWORD value = gLanguageCache;
    if (key) {
        value = key->GetDWORD(L"LanguageID", localeDefault);
        // The raw stored value is cached even when unknown; the check below then overwrites the
        // cache with English.
        gLanguageCache = value;
    }
    if (IsKnownLanguage(value)) return value;
    gLanguageCache = kEnglishLcid;
    return kEnglishLcid;
}

void SetCachedLanguage(DWORD lcid) { gLanguageCache = lcid; }

void ClearCachedLanguage() { gLanguageCache = 0; }

std::wstring Lookup(SettingsKey* key, DWORD moduleId, DWORD resourceId, DWORD itemId,
                    const wchar_t* defaultText) {
    const DWORD lang = LanguageId(key);
    const bool hasDefault = HasText(defaultText);
    // The resources already hold English, so with a default the table is not scanned.
    if (lang == kEnglishLcid && hasDefault) return defaultText;
    // No item and no default text leaves nothing to key on.
    if (itemId == 0 && !hasDefault) return {};

    const TranslationRow* row = RowFor(lang);
    // A language without a row, or a row without entries, falls back on the caller's default.
    if (!row || !row->entries) return OrEmpty(defaultText);
    for (DWORD i = 0; i < row->count; ++i) {
        const TranslationEntry& e = row->entries[i];
        if (e.moduleId != moduleId) continue;
        if (itemId != 0) {
            // The first entry matching both resource and item wins.
            if (e.itemId != itemId || e.resourceId != resourceId) continue;
            if (HasText(e.translated)) return e.translated;
            // An empty translation prefers the caller's default over the entry's own English.
            return hasDefault ? defaultText : OrEmpty(e.english);
        }
        // Text-keyed: the English text is the key, compared exactly.
        if (e.itemId != 0 || !e.english || wcscmp(e.english, defaultText) != 0) continue;
        return HasText(e.translated) ? e.translated : defaultText;
    }
    // No entry matched: the default, or empty when there is none.
    return OrEmpty(defaultText);
}

std::wstring Translate(SettingsKey* key, DWORD resourceId, DWORD itemId, const wchar_t* defaultText) {
    return Lookup(key, 0, resourceId, itemId, defaultText);
}

std::wstring LoadResString(UINT stringId) {
    wchar_t text[1000] = {};
    // The zeroed buffer makes a missing resource an empty string; 996 limits it to 995 characters
    // plus the terminator.
    LoadStringW(ThisModule(), stringId, text, 996);
    return text;
}

std::wstring LoadTranslatedString(UINT stringId, SettingsKey* key) {
    const std::wstring english = LoadResString(stringId);
    // The resource's English is the default, so English users and untranslated entries get the
    // resource text.
    return Translate(key, 0, stringId, english.c_str());
}

LRESULT SetMenuBarButtonText(SettingsKey* key, HWND menuBar, UINT commandId, UINT stringId) {
    if (!menuBar || commandId == 0 || stringId == 0) return 0;
    // With no default, only a table entry gives text; empty leaves the button as it is.
    std::wstring text = Translate(key, 0, stringId, nullptr);
    if (text.empty()) return 0;
    TBBUTTONINFOW info = {};
    info.cbSize = sizeof(info);
    info.dwMask = TBIF_TEXT;
    // The structure wants a mutable pointer; `text` outlives the synchronous send.
    info.pszText = &text[0];
    return SendMessageW(menuBar, TB_SETBUTTONINFOW, commandId, reinterpret_cast<LPARAM>(&info));
}

void SetDlgItemTranslated(SettingsKey* key, HWND dialog, UINT dialogId, UINT controlId) {
    if (!dialog) return;
    const std::wstring text = Translate(key, dialogId, controlId, nullptr);
    // An empty result keeps the control's resource text.
    if (!text.empty()) SetDlgItemTextW(dialog, controlId, text.c_str());
}

BOOL SetMenuItemTranslated(SettingsKey* key, HMENU menu, UINT menuBarId, UINT commandId) {
    wchar_t own[128] = {};
    if (!menu || !GetMenuStringW(menu, commandId, own, 128, MF_BYCOMMAND)) return FALSE;
    const std::wstring text = Translate(key, menuBarId, commandId, own);
    // Rewrites the item as a string by command, with its own text when untranslated.
    return ModifyMenuW(menu, commandId, MF_BYCOMMAND | MF_STRING, commandId, text.c_str());
}

int ListBoxAddResString(SettingsKey* key, HWND dialog, int listId, UINT stringId, LPARAM data,
                        BOOL select) {
    const std::wstring english = LoadResString(stringId);
    const std::wstring text = Translate(key, 0, stringId, english.c_str());
    return ListBoxAddWithData(dialog, listId, text.c_str(), data, select);
}

int ListBoxAddTranslated(HWND dialog, int listId, UINT stringId, LPARAM data, BOOL select,
                         SettingsKey* key) {
    const std::wstring text = LoadTranslatedString(stringId, key);
    return ListBoxAddWithData(dialog, listId, text.c_str(), data, select);
}
