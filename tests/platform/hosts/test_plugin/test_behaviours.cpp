#include "test_behaviours.h"

#include "test_plugin_ids.h"

#include <owners/raii.h>

namespace {

// A dialog template without controls: the header and empty menu, class and title.
struct EmptyDialogTemplate {
    DLGTEMPLATE header;
    WORD menu = 0, windowClass = 0, title = 0;
};

// The brush comes in WM_INITDIALOG's parameter and is kept in DWLP_USER.
INT_PTR CALLBACK TestDialogProc(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            RECT work{};
            SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
            SetWindowPos(dialog, nullptr, work.left, work.top, work.right - work.left, work.bottom - work.top,
                         SWP_NOZORDER);
            return TRUE;
        }
        case WM_CTLCOLORDLG:
            return GetWindowLongPtrW(dialog, DWLP_USER);
    }
    return FALSE;
}

}  // namespace

void RunTestDialog(HINSTANCE instance) {
    EmptyDialogTemplate dialog{};
    dialog.header.style = WS_POPUP | WS_VISIBLE;
    dialog.header.cx = 100;
    dialog.header.cy = 100;
    raii::UniqueBrush brush(CreateSolidBrush(kTestDialogColor));
    DialogBoxIndirectParamW(instance, &dialog.header, nullptr, TestDialogProc,
                            reinterpret_cast<LPARAM>(brush.get()));
}

void RunTestMessageBox() { MessageBoxW(nullptr, L"A test plug-in's message", L"Test Box", MB_OK); }

void RaiseAccessViolation() {
    // The compiler cannot see that the page has no access, so the store is really made.
    auto* page = static_cast<volatile int*>(VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_NOACCESS));
    *page = 1;
}
