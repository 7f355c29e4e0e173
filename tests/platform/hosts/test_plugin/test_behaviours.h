#pragma once
// What a test plug-in or Today item can be told to do besides painting: open a modal window
// on the action key, or raise a fault while it paints.
#include <windows.h>

// A modal dialog filled with kTestDialogColor over the whole work area, as a panel's
// full-screen dialog is; it stays until its loop is ended from outside.
void RunTestDialog(HINSTANCE instance);
// A message box with an OK button, as a panel reports an error.
void RunTestMessageBox();
// Writes to a page without access: an access violation that the caller does not handle.
void RaiseAccessViolation();
