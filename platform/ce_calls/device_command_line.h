#pragma once
// The command line a program gets on the phone. There a program receives only what its starter
// passed as arguments; a desktop-style starter (this suite's program start, a test, Wine's
// shell) puts the program's own quoted path first. Programs that read their words go through
// here, so that both read the same.
#include <windows.h>

#include <string>
#include <vector>

// `full` without its first word when that word names the program itself, else `full`
// unchanged; one blank after the dropped word goes with it. The first word is the quoted text
// when `full` starts with a quote, the whole of `ownPath` (with or without its extension) when
// `full` starts with it unquoted (a starter that passed no command line gives the bare path,
// blanks and all), else the text up to the first blank or tab. It names the program when its
// file name equals that of `ownPath` (a full path or a bare file name), with or without the
// extension (a starter that searched for "prog" found prog.exe), case-insensitively.
std::wstring DeviceCommandLine(const std::wstring& full, const std::wstring& ownPath);

// The full path of this process's program file.
std::wstring OwnProgramPath();
// Its file name in lower case ("prog.exe").
std::wstring OwnProgramFileName();

// DeviceCommandLine of this process's own command line.
std::wstring OwnDeviceCommandLine();

// A device command line split into arguments by CommandLineToArgvW's rules (the first argument
// ends at the first blank unless it is quoted). An empty line has no argument: the system call
// would answer the program's own path there, whose folder names are no words of the caller.
std::vector<std::wstring> SplitDeviceArguments(const std::wstring& line);
