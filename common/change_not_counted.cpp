/*
 * Builds the message shown when a stored change could not be counted, and shows it in a message
 * box. The translated text comes first, then the system's wording for the error on a new line.
 */
#include "change_not_counted.h"

#include "screen/system_message.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

const wchar_t kChangeNotCountedEnglish[] =
    L"The change is stored, but the home screen may not show it yet.";

std::wstring ChangeNotCountedText(SettingsKey* key, LONG error) {
    std::wstring text = Translate(key, 0, kStrChangeNotCounted, kChangeNotCountedEnglish);
    const std::wstring reason = SystemMessage(static_cast<DWORD>(error));
    // When the system has no wording for the code, only the translated text is shown.
    if (!reason.empty()) text += L"\n" + reason;
    return text;
}

void TellChangeNotCounted(HWND owner, const std::wstring& caption, SettingsKey* key, LONG error) {
    if (error == ERROR_SUCCESS) return;
    const std::wstring text = ChangeNotCountedText(key, error);
    seams::ShowMessageBox(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
}
