// The dialer library's translation table. Its translated texts are not at hand yet, so every
// language shows the English resources (or, for the figure caption, the English default).
#include "callboard_ids.h"
#include "dialer_dialog_ids.h"
#include "translation.h"

namespace {

// Each row is menu resource (0 here, so a string resource), a second field left 0, string id,
// English text, and an empty translation. The lines rows rely on IDS_DLG_LINES_AUTO through +4 and
// IDS_DLG_LINES_5 through +4 being consecutive ids, so renumbering the id header would attach
// these texts to other strings. The figure caption's format takes a string, then an integer after
// the numero sign, so callers must pass arguments in that order.
constexpr TranslationEntry kDialerTexts[] = {
    {0, 0, IDS_CALLBOARD_KEEP_SETTINGS, L"Do you want to keep options and contact list in memory?",
     L""},
    // The dialogs' strings.
    {0, 0, IDS_DLG_ENGLISH, L"English", L""},
    {0, 0, IDS_DLG_RUSSIAN, L"Russian", L""},
    {0, 0, IDS_DLG_FRENCH, L"French", L""},
    {0, 0, IDS_DLG_LINES_AUTO, L"Auto grow", L""},
    {0, 0, IDS_DLG_LINES_AUTO + 1, L"Single line", L""},
    {0, 0, IDS_DLG_LINES_AUTO + 2, L"2 lines", L""},
    {0, 0, IDS_DLG_LINES_AUTO + 3, L"3 lines", L""},
    {0, 0, IDS_DLG_LINES_AUTO + 4, L"4 lines", L""},
    {0, 0, IDS_DLG_LINES_5, L"5 lines", L""},
    {0, 0, IDS_DLG_LINES_5 + 1, L"6 lines", L""},
    {0, 0, IDS_DLG_LINES_5 + 2, L"7 lines", L""},
    {0, 0, IDS_DLG_LINES_5 + 3, L"8 lines", L""},
    {0, 0, IDS_DLG_LINES_5 + 4, L"9 lines", L""},
    {0, 0, IDS_DLG_TEXT_SIZE_DEFAULT, L"Default", L""},
    {0, 0, IDS_DLG_EXPORT_FAILED, L"Export failed.", L""},
    {0, 0, IDS_DLG_IMPORT_FAILED, L"Import failed.", L""},
    {0, 0, IDS_DLG_EXPORT_DONE, L"Export completed successful.", L""},
    {0, 0, IDS_DLG_IMPORT_DONE, L"Import completed successful.", L""},
    {0, 0, IDS_DLG_EXPORT_OR_IMPORT, L"Click \"Yes\" for export. Click \"No\" for import.",
     L""},
    {0, 0, IDS_DLG_KOREAN, L"Korean", L""},
    {0, 0, IDS_DLG_OK, L"OK", L""},
    {0, 0, IDS_DLG_MENU, L"Menu", L""},
    {0, 0, IDS_DLG_CHINESE, L"Chinese", L""},
    {0, 0, IDS_DLG_GERMAN, L"German", L""},
    {0, 0, IDS_DLG_ITALIAN, L"Italian", L""},
    {0, 0, IDS_DLG_PORTUGUESE, L"Portuguese", L""},
    {0, 0, IDS_DLG_JAPANESE, L"Japanese", L""},
    {0, 0, IDS_DLG_SPANISH, L"Spanish", L""},
    {0, 0, IDS_DLG_GREEK, L"Greek", L""},
    {0, 0, IDS_DLG_CONTACTS, L"Contacts", L""},
    {0, 0, IDS_DLG_SELECT_PICTURE, L"Please select picture", L""},
    {0, 0, IDS_DLG_COPY_LOOK, L"Do you want copy view options to all other contacts?", L""},
    {0, 0, IDS_DLG_FIT_EDGES, L"Fill edges", L""},
    {0, 0, IDS_DLG_FIT_SQUARE, L"Fit to square", L""},
    {0, 0, IDS_DLG_FIT_CUT, L"Cut to square", L""},
    {0, 0, IDS_DLG_FIGURE, L"Figure", L""},
    {0, 0, IDS_DLG_TEXT, L"Text", L""},
    {0, 0, IDS_DLG_BORDER, L"Border", L""},
    {0, 0, IDS_DLG_FILL, L"Fill", L""},
    {0, 0, IDS_DLG_FIGURE_NUMBER, L"%s \u2116%d", L""},
};

}  // namespace

// The explicit extern is needed because a namespace-scope const would otherwise have internal
// linkage, and the shared translation code finds the table by this name.
extern const TranslationTable gTranslationTable = EnglishInEveryRow(kDialerTexts);
