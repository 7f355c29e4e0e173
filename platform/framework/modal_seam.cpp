/*
 * Holds the one modal-dialog hook and calls it, when set, with each shown dialog.
 */
#include "modal_seam.h"

namespace fw {

namespace {
ModalDialogHook gModalDialogHook;
}  // namespace

void SetModalDialogHook(ModalDialogHook hook) { gModalDialogHook = std::move(hook); }

void NotifyModalDialogShown(HWND dialog) {
    if (gModalDialogHook) gModalDialogHook(dialog);
}

}  // namespace fw
