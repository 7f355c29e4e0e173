#pragma once
// The system's open and save file dialogs, behind a point where a test answers in place of the
// person. With no hook installed the system's dialog runs, on the phone's screen, and opens in
// the device's "My Documents" when the caller names no folder.
#include <windows.h>
#include <commdlg.h>

#include <functional>

namespace seams {

// The hook gets the record prepared for the dialog; it fills lpstrFile (at most nMaxFile
// characters) and returns TRUE, or returns FALSE as a cancelled dialog does.
using FileDialogHook = std::function<BOOL(OPENFILENAMEW& record, bool save)>;
void SetFileDialogHook(FileDialogHook hook);
// GetSaveFileName when `save`, else GetOpenFileName.
BOOL ShowFileDialog(OPENFILENAMEW* record, bool save);

}  // namespace seams
