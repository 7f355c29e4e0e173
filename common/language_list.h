#pragma once
// The language list of the options dialogs: the eleven languages in the order the lists show
// them, each named by a string resource of the product; and the one writer of a chosen
// language into the products' settings keys.
#include <windows.h>

#include <string>

#include "settings_key.h"

// LCIDs in list order: English, Russian, French, Chinese, German, Italian, Portuguese,
// Japanese, Spanish, Greek, Korean.
constexpr int kListedLanguageCount = 11;
constexpr DWORD kListedLanguages[kListedLanguageCount] = {1033, 1049, 1036, 1028, 1031, 1040,
                                                          1046, 1041, 1034, 1032, 1042};

// Fills list box `listId` with one entry per language, named by `nameIds` (in list order),
// item data its LCID, the one equal to `current` selected. The names are translated with
// `translateWith`; without a key each shows its resource text.
void FillLanguageList(HWND dialog, int listId, const UINT (&nameIds)[kListedLanguageCount],
                      DWORD current, SettingsKey* translateWith);

// How a product's running panel learns that its settings changed.
enum class ChangeMark {
    None,          // the desktop: its dialogs read the language when they open
    Counter,       // "cfgid" raised by one (the launcher, the dialer)
    ModifiedTime,  // "LastModifiedTime" = the tick count (the task manager)
};

// What a store of the suite's language did.
struct LanguageStore {
    LONG status = ERROR_SUCCESS;  // the first failure, or ERROR_SUCCESS
    std::wstring product;         // the product word of the key that failed first
    // The first failure was a mark's: that panel holds the language, and shows it once it
    // reloads for another reason.
    bool storedUnmarked = false;

    bool ok() const { return status == ERROR_SUCCESS; }
    // The failure in words, for the person: what failed, and whether the language is stored.
    std::wstring FailureText() const;
};

// Writes "LanguageID" = `lcid` into `key` only when it holds another value, and only then
// moves `mark`, so that a panel reloads for a language that changed and for nothing else.
// A mark that cannot be moved leaves the language stored (`storedUnmarked`).
LanguageStore StoreLanguage(SettingsKey& key, DWORD lcid, ChangeMark mark);

// One language for the whole suite: StoreLanguage on the settings keys of the desktop, the
// launcher, the dialer and the task manager, each with its own mark. A panel that is not
// installed has no settings key, and none is made for it. Every key is tried; the first
// failure is the answer.
LanguageStore StoreSuiteLanguage(DWORD lcid);
