#pragma once
// Puts a panel on the Smartphone home screen and takes it off, by editing the scheme file as
// 8-bit text. The active scheme file is never written: the edited text goes into a new file
// (and a backup), and only a new file written whole becomes the active "Scheme".
#include <windows.h>

#include <string>

#include "home_installer.h"

// Why an install or removal left the home screen as it was: the active scheme could not be read
// (missing, held open by another program, empty or too large), the new file could not be
// written whole, or the XML reader of the home screen would not take it. `code` stays S_OK for
// every other outcome.
struct SchemeFailure {
    HRESULT code = S_OK;
    std::wstring text;  // for the person: which file, what went wrong, what stays
};

// Writes `buffer` to `file` with the record's plug-in element inserted before the
// "PluginIndex"-th visible element (after the titles when the index is 0) and " Movarin"
// added to every title that lacks it. 1 when every byte was written, else 0.
int InsertPluginLine(HomeInstaller& record, const char* buffer, int length, HANDLE file);

// Cuts every <plugin .../> element that holds `text` (with the line framing that
// InsertPluginLine gives its element); `length` shrinks. 1 when one was removed.
int RemovePluginEntries(char* buffer, int& length, const char* text);

// check = 1: 1 when the record's class id is absent from the scheme, else 0 (also when the
// scheme cannot be read, which fills `failure`); nothing written.
// Else writes the new and backup schemes with the panel inserted (remove = 0) or removed
// (remove = 1), switches "Scheme" to the new file and deletes the files the installer wrote
// before and no longer uses; 1 on success. 0 and nothing switched when the sliding-panel home
// is active for an install (unless skipTest), the scheme cannot be read, or the new file cannot
// be written whole or does not load as XML (these three fill `failure`; a new file is then
// deleted). Removing the last panel of the suite takes the title marks off that installing
// added.
int ApplyHomeScheme(HomeInstaller& record, int check, int remove, const wchar_t* productName,
                    int skipTest, SchemeFailure* failure = nullptr);

// 1 when the record's class id occurs in the scheme (or the scheme cannot be read), else 0.
// `skipTest` is passed on; the check itself never asks whether the sliding-panel home is on.
int IsInHomeScheme(HomeInstaller& record, int skipTest);

// Adds (wanted = 1) or removes (wanted = 0) the panel when its presence differs from wanted.
// 1 when the scheme is as wanted afterwards (or there is no scheme file); 0 when the scheme
// cannot be read or rewritten, which `failure` (when given) then describes.
int RemoveFromHomeScheme(HomeInstaller& record, int wanted, SchemeFailure* failure = nullptr);

// 1 when the sliding-panel home is in use, so that the scheme is left alone. A Smartphone
// scheme that cannot be read holds no sliding panel.
int IsCHomeActive(HomeInstaller& record);
