#include "screen/file_dialog.h"

#include <string>

#include "device_state/device_files.h"
#include "screen/file_dialog_screen.h"

namespace seams {

namespace {
FileDialogHook gFileDialogHook;
}  // namespace

void SetFileDialogHook(FileDialogHook hook) { gFileDialogHook = std::move(hook); }

BOOL ShowFileDialog(OPENFILENAMEW* record, bool save) {
    if (!record) return FALSE;
    if (gFileDialogHook) return gFileDialogHook(*record, save);
    // The dialog takes the phone's screen, unless the caller hooks it itself. A phone's dialog
    // has no read-only box.
    constexpr DWORD kAdded = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    OPENFILENAMEW shown = *record;
    if (!(shown.Flags & OFN_ENABLEHOOK)) {
        shown.Flags |= kAdded;
        shown.lpfnHook = &PhoneScreenFileDialogHook;
    }
    // Asked for no folder, a phone's dialog opens in "My Documents"; the program's current
    // folder may be one of this machine, wherever the program was started from.
    const std::wstring documents = device::DocumentsFolder();
    if (!shown.lpstrInitialDir || !shown.lpstrInitialDir[0])
        shown.lpstrInitialDir = documents.c_str();
    const BOOL chosen = save ? GetSaveFileNameW(&shown) : GetOpenFileNameW(&shown);
    // What the dialog reports back, in the caller's record with the caller's own flags.
    record->nFileOffset = shown.nFileOffset;
    record->nFileExtension = shown.nFileExtension;
    record->nFilterIndex = shown.nFilterIndex;
    record->Flags = (record->Flags & kAdded) | (shown.Flags & ~kAdded);
    return chosen;
}

}  // namespace seams
