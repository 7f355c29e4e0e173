/*
 * Drives Procrun's options dialog on the test machine. It registers the two libraries by running
 * regsvr32 as a child process, and it finds the dialog through the window handle stored under the
 * settings key. NextBox watches a process's visible windows for message boxes, and OptionsShown
 * counts the dialog as shown only when NextBox finds no box first.
 */
#include "procrun_phone.h"

#include <gtest/gtest.h>

#include "child_process.h"
#include "host_test_support.h"
#include "owners/raii.h"
#include "registry_sandbox.h"

namespace procrunphone {

namespace {

// Waits up to 60 s. Returns -1 when the process cannot start, and otherwise whatever
// GetExitCodeProcess reports.
DWORD RunSystemProgram(const std::wstring& commandLine) {
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::wstring line = commandLine;
    if (!StartProcess(nullptr, &line[0], FALSE, &si, &pi))
        return static_cast<DWORD>(-1);
    raii::UniqueHandle process(pi.hProcess), thread(pi.hThread);
    WaitForSingleObject(process.get(), 60000);
    DWORD code = static_cast<DWORD>(-1);
    GetExitCodeProcess(process.get(), &code);
    return code;
}

}  // namespace

DWORD Register(const wchar_t* dll, bool unregister) {
    return RunSystemProgram(std::wstring(L"regsvr32.exe /s ") + (unregister ? L"/u " : L"") +
                            L"\"" + hosttest::BinDir() + dll + L"\"");
}

void InstallTaskManager() {
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager\\TaskManager",
                         L"InstallFolder", hosttest::BinDir());
    ASSERT_EQ(0u, Register(L"Procwatch.dll"));
    ASSERT_EQ(0u, Register(L"Procboard.dll"));
}

std::wstring BoxText(HWND box) {
    wchar_t text[512] = {};
    GetDlgItemTextW(box, 0xFFFF, text, 512);
    return text;
}

HWND OptionsDialog() {
    const DWORD handle =
        testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey, L"DialogDetailsLastHWnd", 0);
    // The stored DWORD is sign-extended back into a handle. A missing value reads as 0 and gives
    // null.
    return static_cast<HWND>(LongToHandle(static_cast<LONG>(handle)));
}

HWND NextBox(DWORD pid, std::wstring* text) {
    // Unsigned subtraction keeps the 30 s limit right even when GetTickCount wraps around.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 30000; Sleep(50)) {
        for (HWND window : testprog::VisibleWindowsOf(pid)) {
            // A window counts as a message box only if it has a child of id 0xFFFF.
            if (!GetDlgItem(window, 0xFFFF)) continue;
            *text = BoxText(window);
            return window;
        }
        HWND options = OptionsDialog();
        // A box found in the same pass wins over the dialog.
        if (options && IsWindow(options) && IsWindowVisible(options)) return nullptr;
    }
    ADD_FAILURE() << "neither a message box nor the options dialog showed";
    return nullptr;
}

void Answer(HWND box, int button) {
    PostMessageW(box, WM_COMMAND, button, 0);
    for (const DWORD start = GetTickCount(); IsWindow(box) && GetTickCount() - start < 10000;)
        Sleep(20);
    EXPECT_FALSE(IsWindow(box));
}

bool OptionsShown(const testprog::RunningProgram& procrun) {
    std::wstring text;
    // A box found before the dialog, or a timeout, both give false.
    return procrun.started() && !NextBox(procrun.pid(), &text) && OptionsDialog();
}

}  // namespace procrunphone
