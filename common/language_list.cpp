#include "language_list.h"

#include <string>

#include "dialog_controls.h"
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
