#pragma once
// The stand-in phone that Procrun's tests run on: Procwatch and Procboard registered by
// regsvr32 from the test programs' folder, and Procrun's options dialog found by its re-open
// guard value, with the message boxes its program shows over it.
#include <windows.h>

#include <string>

#include "running_program.h"

namespace procrunphone {

constexpr wchar_t kSettingsKey[] = L"Software\\Movarin\\TaskManager";
constexpr wchar_t kExcludeListKey[] = L"Software\\Movarin\\TaskManagerExcludeList";

// regsvr32 /s (and /u) on a library of the test programs' folder: its exit code.
DWORD Register(const wchar_t* dll, bool unregister = false);
// Both libraries installed from the test programs' folder, as the main job does.
void InstallTaskManager();

// The text of a message box: its static control of id 0xFFFF.
std::wstring BoxText(HWND box);
// The options dialog that the guard value names; null when none does.
HWND OptionsDialog();
// The next message box of process `pid`, with its text, or null once the options dialog shows
// without one (it is found by its guard value), each waited for up to 30 s.
HWND NextBox(DWORD pid, std::wstring* text);
// Answers a message box as its button does and waits until it is gone.
void Answer(HWND box, int button);
// Procrun's options dialog, once it shows (found by its guard value); false when it did not.
bool OptionsShown(const testprog::RunningProgram& procrun);

}  // namespace procrunphone
