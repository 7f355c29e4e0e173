/*
 * Helpers that find the module this code is linked into and register the shell's window classes
 * there. Each registration first checks for an existing class of that name in the module, so
 * repeated calls do not register twice.
 */
#include "shell_classes.h"

#include "shell.h"

namespace shell_internal {

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    // Looks up the module from the address of this very function. Because the reference count is
    // left unchanged, the handle needs no freeing.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<const wchar_t*>(&ThisModule), &module);
    return module;
}

void RegisterSipPrefClass() {
    WNDCLASSEXW wc = {sizeof(wc)};
    // Already registered, by this module or as a global class by another, so nothing is done.
    if (GetClassInfoExW(ThisModule(), SIPPREF_CLASS, &wc)) return;
    wc = {sizeof(wc)};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = ThisModule();
    wc.lpszClassName = SIPPREF_CLASS;
    RegisterClassExW(&wc);
}

bool RegisterMenuBarClass(WNDPROC proc, const wchar_t* className) {
    const HINSTANCE module = ThisModule();
    WNDCLASSEXW existing = {sizeof(existing)};
    if (GetClassInfoExW(module, className, &existing)) {
        // A class with this procedure is kept. A class with any other procedure is unregistered
        // and registered again with proc.
        if (existing.lpfnWndProc == proc) return true;
        UnregisterClassW(className, module);
    }
    WNDCLASSEXW wc = {sizeof(wc)};
    wc.lpfnWndProc = proc;
    wc.hInstance = module;
    wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<const wchar_t*>(IDC_ARROW));
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    return RegisterClassExW(&wc) != 0;
}

}  // namespace shell_internal
