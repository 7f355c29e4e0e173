// The dialer library's translation table. Its translated texts are not at hand yet, so every
// language shows the English resources (or, for the figure caption, the English default).
#include "translation.h"

namespace {

constexpr TranslationEntry kDialerTexts[] = {
    {0, 0, 183, L"Do you want to keep options and contact list in memory?", L""},
    // The dialogs' strings.
    {0, 0, 105, L"English", L""},
    {0, 0, 106, L"Russian", L""},
    {0, 0, 107, L"French", L""},
    {0, 0, 121, L"Auto grow", L""},
    {0, 0, 122, L"Single line", L""},
    {0, 0, 123, L"2 lines", L""},
    {0, 0, 124, L"3 lines", L""},
    {0, 0, 125, L"4 lines", L""},
    {0, 0, 150, L"5 lines", L""},
    {0, 0, 151, L"6 lines", L""},
    {0, 0, 152, L"7 lines", L""},
    {0, 0, 153, L"8 lines", L""},
    {0, 0, 154, L"9 lines", L""},
    {0, 0, 176, L"Default", L""},
    {0, 0, 184, L"Export failed.", L""},
    {0, 0, 185, L"Import failed.", L""},
    {0, 0, 187, L"Export completed successful.", L""},
    {0, 0, 188, L"Import completed successful.", L""},
    {0, 0, 189, L"Click \"Yes\" for export. Click \"No\" for import.", L""},
    {0, 0, 190, L"Korean", L""},
    {0, 0, 213, L"OK", L""},
    {0, 0, 217, L"Menu", L""},
    {0, 0, 224, L"Chinese", L""},
    {0, 0, 225, L"German", L""},
    {0, 0, 226, L"Italian", L""},
    {0, 0, 227, L"Portuguese", L""},
    {0, 0, 228, L"Japanese", L""},
    {0, 0, 229, L"Spanish", L""},
    {0, 0, 230, L"Greek", L""},
    {0, 0, 232, L"Contacts", L""},
    {0, 0, 260, L"Please select picture", L""},
    {0, 0, 261, L"Do you want copy view options to all other contacts?", L""},
    {0, 0, 262, L"Fill edges", L""},
    {0, 0, 263, L"Fit to square", L""},
    {0, 0, 264, L"Cut to square", L""},
    {0, 0, 265, L"Figure", L""},
    {0, 0, 266, L"Text", L""},
    {0, 0, 267, L"Border", L""},
    {0, 0, 268, L"Fill", L""},
    {0, 0, 269, L"%s \u2116%d", L""},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kDialerTexts);
