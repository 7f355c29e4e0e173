/*
 * Gives each settings dialog test an emptied launcher key, the PocketPC platform and language
 * 1033, and reads and writes DWORD settings under that key. The remaining helpers read what an
 * open dialog shows and press its buttons. TearDown clears the modal dialog hook so that a test's
 * hook does not act on the next test's dialogs.
 */
#include "settings_dialog_fixture.h"

#include <commctrl.h>

#include "device_state/device_state.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "registry_sandbox.h"
#include "translation.h"

void SettingsDialogTest::SetUp() {
    // Deleting and then recreating the key drops whatever earlier tests stored.
    testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherKey);
    testreg::CreateKey(HKEY_CURRENT_USER, kLauncherKey);
    SetPlatform(L"PocketPC");
    SetLanguage(1033);
}

void SettingsDialogTest::TearDown() { fw::SetModalDialogHook(nullptr); }

void SettingsDialogTest::SetPlatform(const wchar_t* type) {
    device::WriteString(L"PlatformType", type);
    // The caches are cleared so the new type is read again.
    platform_type_internal::ResetCaches();
}

void SettingsDialogTest::SetLanguage(DWORD lcid) { SetCachedLanguage(lcid); }

DWORD SettingsDialogTest::Setting(const wchar_t* name, DWORD fallback) {
    return testreg::ReadDword(HKEY_CURRENT_USER, kLauncherKey, name, fallback);
}

void SettingsDialogTest::PutSetting(const wchar_t* name, DWORD value) {
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, name, value);
}

std::wstring SettingsDialogTest::SoftKeyText(HWND dialog, UINT command) {
    // Only windows owned by the dialog are tried; the first that knows the command gives its text,
    // up to 63 characters.
    for (HWND bar = FindWindowExW(nullptr, nullptr, nullptr, nullptr); bar;
         bar = GetWindow(bar, GW_HWNDNEXT)) {
        if (GetWindow(bar, GW_OWNER) != dialog) continue;
        wchar_t text[64] = {};
        TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
        info.pszText = text;
        info.cchText = 64;
        if (SendMessageW(bar, TB_GETBUTTONINFOW, command, reinterpret_cast<LPARAM>(&info)) >= 0)
            return text;
    }
    return L"<no soft key>";
}

std::wstring SettingsDialogTest::SelectedText(HWND dialog, int listId) {
    const LRESULT index = SendDlgItemMessageW(dialog, listId, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL returns a negative value when nothing is selected.
    if (index < 0) return L"<none>";
    wchar_t text[256] = {};
    SendDlgItemMessageW(dialog, listId, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

void SettingsDialogTest::Click(HWND dialog, int id) {
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}
