#pragma once
// The stand-in phone that the openers' tests run on: the suite's libraries registered by
// regsvr32 from bin\, the install keys naming bin\, the dialer's list with one contact, and
// each open dialog found by its re-open guard value.
#include <windows.h>

#include <string>

namespace openerphone {

constexpr wchar_t kLauncherKey[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kDialerKey[] = L"Software\\Movarin\\Dialer";
constexpr wchar_t kTaskManagerKey[] = L"Software\\Movarin\\TaskManager";
constexpr wchar_t kDesktopKey[] = L"Software\\Movarin\\Desktop";
// How long a test waits for a dialog to come or a program to end.
constexpr DWORD kPatience = 30000;

// A file beside the test program, and the folder itself without its last backslash.
std::wstring Bin(const wchar_t* file);
std::wstring BinFolder();

// A Smartphone with its home screen, whose install keys name bin\ and where the desktop
// library and the launcher are registered; false when a registration failed.
bool SetUpPhone();
// regsvr32 /s on a library of bin\: its exit code.
DWORD Register(const wchar_t* library);
// Registers the dialer over a contact store holding one contact, whose entry the list holds,
// so that the details open without asking for a contact; false when that failed.
bool SetUpDialerWithOneContact();

// The open dialog that a guard value names, once it is set and names a visible window; null
// when none came within kPatience.
HWND GuardedWindow(const wchar_t* key, const wchar_t* value);
// Asks every dialog of the suite that is still open to close, so that no dialog of one test
// meets the next one's guard.
void CloseSuiteDialogs();

}  // namespace openerphone
