// The desktop library's translation table. Its translated texts are not at hand yet, so every
// language shows the English resources.
#include "translation.h"

#include "desktop_ids.h"

namespace {

constexpr TranslationEntry kDesktopTexts[] = {
    {0, 0, IDS_KEEP_SETTINGS, L"Do you want to keep options and contact list in memory?", L""},
    {0, 0, IDS_OPTIONS, L"Options", L""},
    {0, 0, IDS_MENU, L"Menu", L""},
    {0, 0, IDS_LAUNCHER, L"Launcher", L""},
    {0, 0, IDS_DIALER, L"Dialer", L""},
    {0, 0, IDS_MANAGER, L"Resource Manager", L""},
    {0, 0, IDS_DESKTOP, L"Movarin Desktop", L""},
    {0, 0, IDS_OK, L"OK", L""},
    {IDR_CHOOSER_MENUBAR, 0, IDM_CHOOSER_ABOUT, L"About", L""},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kDesktopTexts);
