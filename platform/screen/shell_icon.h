#pragma once
// The shell's icon of a file as the system image list shows it: a program's own icon, a
// document's type icon, a folder's or a shortcut's icon.
#include <windows.h>

// A new icon, large or small, for the file at `path` (a device path such as
// "\Windows\pword.exe" is looked up where the device keeps its files); the caller destroys it.
// Null when the shell has no icon for the path. The system image list itself belongs to the
// shell and is never handed out.
HICON ShellFileIcon(const wchar_t* path, bool small);

// A new icon, large or small, of the file type `extension` (".txt") as the shell shows every
// file of it; no file is looked at. Null when the shell has none.
HICON ShellTypeIcon(const wchar_t* extension, bool small);
