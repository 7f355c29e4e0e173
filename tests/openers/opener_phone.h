#pragma once
// The stand-in phone that the openers' tests run on: the suite's libraries registered by
// regsvr32 from bin\, the install keys naming bin\, the dialer's list with one contact, and
// each open dialog found by its re-open guard value.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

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

// Whether `window` is a dialog (of the system's dialog class).
bool IsDialog(HWND window);
// A visible dialog of program `pid` that is none of `known`, waited for up to kPatience; null
// when none came.
HWND NewDialogOf(DWORD pid, const std::vector<HWND>& known);
// The dialog that command `id` of `from` opens in program `pid`: a new one, none of `known`.
HWND OpenWith(HWND from, UINT id, DWORD pid, const std::vector<HWND>& known);
// Whether `window` is gone within `ms`.
bool GoneWithin(HWND window, DWORD ms);

// Tilerun with the launcher's details open: `inDetails` is called with them and Tilerun's
// process id, then their left soft key closes them. Tilerun's exit code; STILL_ACTIVE when it
// did not end within kPatience, 0xFFFFFFFF when the details did not show (`inDetails` is then
// not called).
DWORD WithLaunchersDetails(const std::function<void(HWND details, DWORD pid)>& inDetails);

}  // namespace openerphone
