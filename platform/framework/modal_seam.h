#pragma once
// A test's view of modal dialogs: a hook called with each modal dialog once it is shown and
// before its message loop runs, so that a test can post the messages a person would cause.
// With no hook the dialogs run as on the device.
#include <windows.h>

#include <functional>

namespace fw {

using ModalDialogHook = std::function<void(HWND dialog)>;
void SetModalDialogHook(ModalDialogHook hook);
// Called by DoModal.
void NotifyModalDialogShown(HWND dialog);

}  // namespace fw
