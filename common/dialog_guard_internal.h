#pragma once
// What the two sides of the re-open guard share: the opener's look at a dialog named in the
// settings (dialog_guard.cpp) and the open dialog's heartbeat (dialog_heartbeat.cpp). Only
// those two files include this.
#include <windows.h>

#include <string>

#include "dialog_guard.h"

class SettingsKey;

namespace dialog_guard_internal {

constexpr int kGuardedDialogCount = static_cast<int>(GuardedDialog::DesktopAbout) + 1;

// How long a look waits for the named dialog's program to answer its question for a
// heartbeat; one that does not answer in time is judged by the heartbeat stored last. A dialog
// whose program stood still for this long may have been passed over meanwhile.
constexpr DWORD kAnswerMilliseconds = 1000;

// The suite's one clock, which a test sets for every time-limited check at once.
DWORD Now();

// One name per dialog and `what`, the same in every process.
std::wstring GuardName(GuardedDialog dialog, const std::wstring& what);
// The names of the events by which a look asks the program of `window` for its heartbeat and
// it answers: each open dialog has its own, so that one that was passed over never takes the
// question meant for the one in its place.
std::wstring AskName(GuardedDialog dialog, HWND window);
std::wstring AnsweredName(GuardedDialog dialog, HWND window);

// The guarded dialog that the settings name, when it is not `self`, still exists, is titled as
// the dialog and its program answers with a fresh heartbeat (or its stored one is fresh).
HWND LiveGuardedDialog(SettingsKey& key, GuardedDialog dialog, HWND self);

// Ends the opening lock that a request of the calling thread holds for `dialog`, if any.
void EndOpeningLock(GuardedDialog dialog);

}  // namespace dialog_guard_internal
