/*
 * Shows the system's open or save dialog for a record, unless a test installed a hook with
 * SetFileDialogHook to answer in its place.
 */
#include "file_dialog.h"

namespace seams {

namespace {
FileDialogHook gFileDialogHook;
}  // namespace

void SetFileDialogHook(FileDialogHook hook) { gFileDialogHook = std::move(hook); }

BOOL ShowFileDialog(OPENFILENAMEW* record, bool save) {
    if (!record) return FALSE;
    if (gFileDialogHook) return gFileDialogHook(*record, save);
    return save ? GetSaveFileNameW(record) : GetOpenFileNameW(record);
}

}  // namespace seams
