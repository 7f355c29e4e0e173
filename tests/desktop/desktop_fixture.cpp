/*
 * Sets up and tears down what the desktop's tests share. SetUp clears the desktop, panel and
 * dialer install keys, points the dialer's install folder at kInstallFolder, recreates the three
 * panel keys, selects PocketPC and language 1033, and empties the recorded starts and boxes. The
 * helpers install seams in place of real behaviour: RunModal sets the modal-dialog hook only while
 * `open` runs, while RecordProgramStarts and RecordMessageBoxes set hooks that stay until TearDown
 * clears every hook. Each hook captures `this` or locals by reference, so none may outlive the
 * fixture or the RunModal call that set it.
 */
#include "desktop_fixture.h"

#include "device_state/device_state.h"
#include "dialog_guard.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

void DesktopTest::SetUp() {
    for (const wchar_t* key : {kDesktopKey, kLauncherKey, kDialerKey, kTaskManagerKey,
                               kDialerInstallKey})
        testreg::DeleteTree(HKEY_CURRENT_USER, key);
    testreg::WriteString(HKEY_CURRENT_USER, kDialerInstallKey, L"InstallFolder", kInstallFolder);
    // The three panels are installed: each has its settings key.
    for (const wchar_t* key : {kLauncherKey, kDialerKey, kTaskManagerKey})
        testreg::CreateKey(HKEY_CURRENT_USER, key);
    SetPlatform(L"PocketPC");
    SetCachedLanguage(1033);
    starts.clear();
    boxes.clear();
}

void DesktopTest::TearDown() {
    fw::SetModalDialogHook(nullptr);
    seams::SetProgramStartHook(nullptr);
    seams::SetMessageBoxHook(nullptr);
    seams::SetTickSource(nullptr);
}

void DesktopTest::SetPlatform(const wchar_t* type) {
    device::WriteString(L"PlatformType", type);
    // The platform type is cached, so the caches are reset after the write; otherwise a value read
    // earlier would still be returned.
    platform_type_internal::ResetCaches();
}

DWORD DesktopTest::Value(const wchar_t* key, const wchar_t* name, DWORD fallback) {
    return testreg::ReadDword(HKEY_CURRENT_USER, key, name, fallback);
}

std::vector<HWND> DesktopTest::RunModal(std::function<void()> open,
                                        std::function<void(HWND)> whileOpen) {
    std::vector<HWND> opened;
    fw::SetModalDialogHook([&](HWND dialog) {
        opened.push_back(dialog);
        whileOpen(dialog);
    });
    open();
    // Cleared before returning because the hook refers to `opened` and `whileOpen`, which live
    // only in this call.
    fw::SetModalDialogHook(nullptr);
    return opened;
}

void DesktopTest::RecordProgramStarts(DWORD failWith) {
    seams::SetProgramStartHook([this, failWith](const wchar_t* path, const wchar_t* commandLine,
                                                PROCESS_INFORMATION* info) {
        starts.push_back({path, commandLine});
        *info = {};
        if (failWith == 0) return TRUE;
        SetLastError(failWith);
        return FALSE;
    });
}

void DesktopTest::RecordMessageBoxes(int answer) {
    seams::SetMessageBoxHook([this, answer](HWND, const wchar_t* text, const wchar_t* caption,
                                            UINT type) {
        boxes.push_back({text, caption, type});
        return answer;
    });
}
