#pragma once
// The language list of the options dialogs: the eleven languages in the order the lists show
// them, each named by a string resource of the product; and the one writer of a chosen
// language into the products' settings keys.
#include <windows.h>

#include <string>
#include <vector>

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

// What a store of the suite's language did: every key that failed, in the order tried.
struct LanguageStore {
    struct Failure {
        std::wstring product;  // the product word of the key
        LONG status;
        // The mark failed: the panel holds the language, and shows it once it reloads for
        // another reason.
        bool storedUnmarked;
    };
    std::vector<Failure> failures;

    bool ok() const { return failures.empty(); }
    // The failures in words, one line each, for the person: what failed, and whether the
    // language is stored.
    std::wstring FailureText() const;
};

// One language for the whole suite: "LanguageID" = `lcid` into the settings keys of the
// desktop, the launcher, the dialer and the task manager, each written only when it holds
// another value and only then its mark moved ("cfgid" of the launcher and the dialer,
// "LastModifiedTime" of the task manager), so that a panel reloads for a language that
// changed and for nothing else. A mark that cannot be moved leaves the language stored. A
// panel that is not installed has no settings key, and none is made for it. Every key is
// tried.
LanguageStore StoreSuiteLanguage(DWORD lcid);
