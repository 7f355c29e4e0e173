/*
 * Wraps the settings-file export and import of the dialer's registry key in the dialer's own
 * texts. A yes/no/cancel question picks the direction, each transfer reports success or a
 * non-empty error in a message box, and a successful import reloads the grid under a wait cursor.
 */
#include "settings_transfer.h"

#include <string>

#include "dialer_dialog_ids.h"
#include "dialer_strings.h"
#include "settings_file.h"
#include "speed_dial_grid.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

constexpr wchar_t kDialerSettingsRoot[] = L"HKEY_CURRENT_USER\\Software\\Movarin\\Dialer";
constexpr wchar_t kExtension[] = L"cbx";
constexpr wchar_t kDescription[] = L"Movarin Dialer";

// The outcome's text (with the error text right after it) under the dialer's caption.
void Report(SpeedDialGrid& grid, UINT stringId, const std::wstring& error, UINT icon) {
    // The error is appended with no separator, so an empty one leaves only the outcome text; icon
    // 0 adds no icon flag to MB_OK.
    const std::wstring text = grid.Text(stringId) + error;
    const std::wstring caption = grid.Text(kStrDialerCaption);
    seams::ShowMessageBox(nullptr, text.c_str(), caption.c_str(), MB_OK | icon);
}

}  // namespace

int AskExportOrImport(SpeedDialGrid& grid) {
    const std::wstring text = grid.Text(IDS_DLG_EXPORT_OR_IMPORT);
    const std::wstring caption = grid.Text(kStrDialerCaption);
    return seams::ShowMessageBox(nullptr, text.c_str(), caption.c_str(),
                                 MB_YESNOCANCEL | MB_ICONQUESTION);
}

BOOL ExportDialerSettings(SpeedDialGrid& grid, HWND owner) {
    std::wstring error;
    if (!ExportSettings(grid.Settings(), owner, kDialerSettingsRoot, kExtension, kDescription,
                        &error)) {
        // A cancelled file dialog leaves the text empty: no failure, nothing to tell.
        if (!error.empty()) Report(grid, IDS_DLG_EXPORT_FAILED, error, MB_ICONHAND);
        return FALSE;
    }
    Report(grid, IDS_DLG_EXPORT_DONE, L"", 0);
    return TRUE;
}

BOOL ImportDialerSettings(SpeedDialGrid& grid, HWND owner) {
    std::wstring error;
    if (!ImportSettings(grid.Settings(), owner, kDialerSettingsRoot, kExtension, kDescription,
                        &error)) {
        if (!error.empty()) Report(grid, IDS_DLG_IMPORT_FAILED, error, MB_ICONHAND);
        return FALSE;
    }
    Report(grid, IDS_DLG_IMPORT_DONE, L"", 0);
    // The grid is reloaded only after the success box is dismissed. When SetCursor reports no
    // previous cursor, the arrow is put back instead.
    HCURSOR previous = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    grid.Load();
    SetCursor(previous ? previous : LoadCursorW(nullptr, IDC_ARROW));
    return TRUE;
}
