#pragma once
// The phone's shortcut files (".lnk"): one line of text "<count>#<target>", where the target
// is a program or document path, possibly quoted, followed by the program's arguments, as in
//     22#"\Windows\pword.exe" -n
#include <windows.h>

// SHGetShortcutTarget as the target has it: copies the target of the shortcut file at
// `shortcut` (a device path is read where the device keeps its files) into `target`, at most
// `maxChars` - 1 characters and a NUL; a longer target is cut. FALSE when the file cannot be
// read or is no shortcut (no "<digits>#" at its start, nothing after the '#'), and for a null
// or empty buffer. The file may be ANSI text or UTF-16 with a byte-order mark.
BOOL SHGetShortcutTarget(const wchar_t* shortcut, wchar_t* target, int maxChars);
