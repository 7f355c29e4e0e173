#pragma once
// Run-time translation of the user interface. The resources hold English; each deliverable
// with a user interface compiles in its own table (gTranslationTable) and the user's choice
// of language is read once from "LanguageID" of the panel's settings key and kept in a
// process-wide cache.
#include <windows.h>

#include <string>

#include "settings_key.h"

// One text. Keys: a dialog control (dialog id, 0, control id); a menu-bar button or menu
// command (menu-bar or menu id, 0, command id); a string resource (0, 0, string id); the one
// text-keyed entry of a table (0, 0, 0), found by its English text.
struct TranslationEntry {
    DWORD resourceId;
    DWORD moduleId;  // 0 in every table; lookups pass 0
    DWORD itemId;
    const wchar_t* english;
    const wchar_t* translated;  // empty: fall back on the English text or the caller's default
};

struct TranslationRow {
    DWORD lcid;
    const TranslationEntry* entries;
    DWORD count;
};

constexpr int kLanguageCount = 11;
// The languages in table order: English (United States), Russian, French, German, Italian,
// Chinese (Traditional), Portuguese (Brazil), Japanese, Spanish, Greek, Korean.
constexpr DWORD kLanguageLcids[kLanguageCount] = {1033, 1049, 1036, 1031, 1040, 1028,
                                                  1046, 1041, 1034, 1032, 1042};
constexpr DWORD kEnglishLcid = 1033;

// Rows may differ: a row may lack an entry (the lookup then gives the English default) or
// carry an extra one.
struct TranslationTable {
    TranslationRow rows[kLanguageCount];
};

// Every row of the table in language order over the same English entries, for a deliverable
// whose translated texts are not at hand yet: each language then shows English.
template <size_t N>
constexpr TranslationTable EnglishInEveryRow(const TranslationEntry (&entries)[N]) {
    TranslationTable table{};
    for (int i = 0; i < kLanguageCount; ++i)
        table.rows[i] = {kLanguageLcids[i], entries, static_cast<DWORD>(N)};
    return table;
}

// Defined once by each deliverable that links this code (tests define their own).
extern const TranslationTable gTranslationTable;

// The current LCID, always one of the 11. The first call in a process decides it (from the
// key's "LanguageID", defaulting to the user's locale language; without a key: English) until
// the cache is set or cleared. `key` may be null.
DWORD LanguageId(SettingsKey* key);
// Called by an options dialog when the user picks a language, beside writing "LanguageID".
void SetCachedLanguage(DWORD lcid);
// The next LanguageId reads the registry again.
void ClearCachedLanguage();

// The text for (module, resource, item) in the current language; never fails. A null or empty
// `defaultText` counts as no default. With item 0 the default's exact English text is the key.
std::wstring Lookup(SettingsKey* key, DWORD moduleId, DWORD resourceId, DWORD itemId,
                    const wchar_t* defaultText);
std::wstring Translate(SettingsKey* key, DWORD resourceId, DWORD itemId, const wchar_t* defaultText);

// A string resource of this module, at most 995 characters; empty when absent.
std::wstring LoadResString(UINT stringId);
std::wstring LoadTranslatedString(UINT stringId, SettingsKey* key);

// Sets the text of a menu-bar button from string `stringId`; 0 and no change when any of the
// numbers is 0 or the translation is empty, else the result of TB_SETBUTTONINFO.
LRESULT SetMenuBarButtonText(SettingsKey* key, HWND menuBar, UINT commandId, UINT stringId);
// Sets a dialog control's text from the table; a control without an entry keeps its text.
void SetDlgItemTranslated(SettingsKey* key, HWND dialog, UINT dialogId, UINT controlId);
// Sets the text of command `commandId` of `menu` (a menu bar's menu) from the table under the
// menu bar's id, with the item's own text as the default: an item without a translation keeps
// its text. FALSE when the menu has no such command.
BOOL SetMenuItemTranslated(SettingsKey* key, HMENU menu, UINT menuBarId, UINT commandId);
// Add the translated string resource to a list box (see ListBoxAddWithData); the new index or -1.
int ListBoxAddResString(SettingsKey* key, HWND dialog, int listId, UINT stringId, LPARAM data,
                        BOOL select);
int ListBoxAddTranslated(HWND dialog, int listId, UINT stringId, LPARAM data, BOOL select,
                         SettingsKey* key);
