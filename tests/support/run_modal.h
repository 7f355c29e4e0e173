#pragma once
// Running a dialog modally from a test: the test's function gets each dialog once it shows
// (nested ones too) and drives it by messages, as a person's taps and keys would, and must
// end the dialog.
#include <windows.h>

#include <functional>

#include "dialog.h"
#include "modal_seam.h"

inline INT_PTR RunModal(CDialog& dialog, std::function<void(HWND)> whileOpen) {
    fw::SetModalDialogHook(std::move(whileOpen));
    const INT_PTR result = dialog.DoModal();
    fw::SetModalDialogHook(nullptr);
    return result;
}
