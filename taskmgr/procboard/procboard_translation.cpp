// Procboard's translation table. The translated texts are not at hand yet, so every language
// row shows English. Texts looked up with their English text as the default (list entries,
// messages, the status line) need no entry; soft keys and dialog controls do.
#include "task_dialog_ids.h"
#include "translation.h"

namespace {

constexpr TranslationEntry kEntries[] = {
    {0, 0, IDS_TASK_OK, L"Ok", L"Ok"},
    {0, 0, IDS_TASK_MENU, L"Menu", L"Menu"},
    {0, 0, IDS_TASK_NOT_ON_HOME,
     L"The Movarin Manager is not available on the home screen. Do you want to add Movarin "
     L"Manager to the home screen?",
     L"The Movarin Manager is not available on the home screen. Do you want to add Movarin "
     L"Manager to the home screen?"},
    {0, 0, IDS_TASK_CAPTURING, L"Press Alt+TAB button. Remain %d seconds.",
     L"Press Alt+TAB button. Remain %d seconds."},
    {0, 0, IDS_TASK_KEEP_SETTINGS, L"Do you want to keep options and contact list in memory?",
     L"Do you want to keep options and contact list in memory?"},
    // The excluded-programs column, the table's one entry keyed by its text.
    {0, 0, 0, L"Excluded tasks", L"Excluded tasks"},
    {IDD_TASK_OPTIONS, 0, IDC_TASK_LANGUAGE_LABEL, L"Language:", L"Language:"},
    {IDD_TASK_OPTIONS, 0, IDC_TASK_CAPTURE, L"Click here for capture button",
     L"Click here for capture button"},
    {IDD_TASK_OPTIONS, 0, IDC_TASK_SMALL_ICONS, L"Small icons", L"Small icons"},
    {IDD_TASK_OPTIONS, 0, IDC_TASK_BATTERY_LABEL, L"Battery time (min.):",
     L"Battery time (min.):"},
    {IDD_TASK_OPTIONS, 0, IDC_TASK_AUTO_BATTERY, L"Battery time auto correction",
     L"Battery time auto correction"},
    {IDD_TASK_OPTIONS, 0, IDC_TASK_EXCLUDED_LABEL, L"Excluded programs from view:",
     L"Excluded programs from view:"},
    // The menu's Options command has no entry: in every language it keeps the desktop
    // product's name that the dialog gives it.
    {IDR_MENUBAR_TASK_OPTIONS, 0, IDM_TASK_ABOUT, L"About", L"About"},
};

}  // namespace

extern const TranslationTable gTranslationTable = EnglishInEveryRow(kEntries);
