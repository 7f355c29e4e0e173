#pragma once
// Export and import of a product's settings key with all its subkeys as a settings file
// (the format is in settings_file_format.h). Under the root key itself the change counter
// "cfgid" is neither written nor read: an import must not fake or roll back a change. Nor are
// the re-open guards' values of the product's dialogs (dialog_guard.h), which belong to the
// dialog open now.
#include <windows.h>

#include <memory>
#include <string>

class SettingsKey;

// The largest settings file, in bytes, that the export writes and the import reads: room for
// the longest lists the suite keeps (5,000 launcher items, 3,000 dialer entries, with ordinary
// paths and numbers), which come to some 3 and 4 MB.
constexpr LONGLONG kSettingsFileMaxBytes = 8000000;

// The entry points of the panels' export and import commands. They ask for a file name
// (save or open dialog with "<description> (*.<extension>)"), then write or read it. Nonzero on
// success; 0 when the person cancelled (error text untouched) or the file could not be written,
// read or accepted (error text set, never empty). A caller that passes an empty error text so
// tells a cancel, which is no failure, from a failure. `key` must be open on the key that
// `rootPath` names ("HKEY_CURRENT_USER\Software\Movarin\Launcher").
BOOL ExportSettings(SettingsKey& key, HWND owner, const wchar_t* rootPath,
                    const wchar_t* extension, const wchar_t* description, std::wstring* errorText);
// Import writes through keys of its own opened by path; `key` is not changed.
BOOL ImportSettings(SettingsKey& key, HWND owner, const wchar_t* rootPath,
                    const wchar_t* extension, const wchar_t* description, std::wstring* errorText);

// Writes the file with every value of the tree. It is written beside the target first and then
// put in its place, so an existing file is replaced whole or, on failure, left as it was.
// Throws CFileException when the file cannot be written, and CException when a value or name
// cannot be read or written as it is stored, or the file would be larger than
// kSettingsFileMaxBytes: nothing is written then.
BOOL ExportSettingsFile(SettingsKey& key, const wchar_t* rootPath, const wchar_t* fileName);
// Appends the section of `key` at `path` and, when `recursive`, those of all its subkeys
// (depth first, every value and subkey, each once while another program changes them) to
// `out`. Throws CException as ExportSettingsFile.
void ExportKeyTree(SettingsKey& key, const std::wstring& path, std::wstring& out, bool recursive);
// Appends the line of one DWORD or string value; other types, and a value gone meanwhile, are
// skipped. 1 when written or skipped; 0 with `why` (when given) set when the value could not
// be read or its line would not read back as it is stored (a DWORD of another size than 4
// bytes or whose name holds a line break, a text that holds a NUL; every line is read back as
// the import reads it): the
// export names the value rather than write another or leave it out.
int ExportValueLine(SettingsKey& key, std::wstring& out, const wchar_t* name,
                    std::wstring* why = nullptr);

// Reads the whole file, then writes its values below `rootPath`, in the order of its lines.
// Every line is taken or the file is refused: false with the error text, naming the line and
// why, when the file is rejected (size, byte order mark, header, a NUL, a last line cut short,
// a line of no known form or before the first section, a section outside the root, a key that
// cannot be made, a value that cannot be written): the settings are then as they were. Section
// paths match the root without regard to case, as registry names do. Throws CFileException
// when the file cannot be opened or read.
bool ImportSettingsFile(const wchar_t* rootPath, const wchar_t* fileName, std::wstring* errorText);

// A key object on the key a path names ("HKEY_LOCAL_MACHINE\..." or "HKEY_CURRENT_USER\..."),
// created with every element on the way. Without a handle when the path is of another root or a
// key cannot be created; it then writes nothing.
std::unique_ptr<SettingsKey> OpenKeyPath(const std::wstring& path);

// Asks for the file (explorer-style save or open dialog titled "Save as" or "Open"); empty when
// cancelled.
std::wstring PromptSettingsFileName(HWND owner, const wchar_t* extension,
                                    const wchar_t* description, bool save);
