#include "dialog_entry.h"

#include <string>

#include "about_dialog.h"
#include "details_dialog.h"
#include "dialog_guard.h"
#include "item_store.h"
#include "launcher_view.h"
#include "settings_key.h"
#include "view_commands.h"

HRESULT RunLauncherDetails(LauncherView* view, LONG type) {
    switch (type) {
    case kDetailsDefaultList: {
        const HRESULT made = view ? ViewCommands(*view).CreateDefaultItemList() : S_FALSE;
        return FAILED(made) ? made : S_OK;
    }
    case kDetailsAbout: {
        const std::wstring version = view ? view->Store()->VersionText() : std::wstring();
        CDialogAbout2 about(nullptr, version.c_str());
        about.DoModal();
        break;
    }
    case kDetailsDialog: {
        SettingsKey settings(L"Launcher", L"Movarin");
        GuardedDialogRequest request(settings, GuardedDialog::LauncherDetails);
        if (request.BroughtForward()) break;
        if (!view) break;
        CMovarinLauncherPropertiesDlg dialog(view);
        dialog.DoModal();
        break;
    }
    default:
        break;
    }
    // A dialog's own failures are told by the dialog; its end, however it came (a quit of the
    // host included), is no failure of the request.
    return S_OK;
}
