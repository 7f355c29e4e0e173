#pragma once
// The language list of the options dialogs: the eleven languages in the order the lists show
// them, each named by a string resource of the product.
#include <windows.h>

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
