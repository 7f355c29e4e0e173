// STAND-IN, to be removed with pending_common.h: English only, no table.
#include "pending_common.h"

// Returns the same language id for any key, including a null one.
DWORD LanguageId(SettingsKey*) { return 1033; }

// Ignores the key and both ids and returns the default text unchanged; a null default gives an
// empty string.
std::wstring Translate(SettingsKey*, DWORD, DWORD, const wchar_t* defaultText) {
    return defaultText ? defaultText : L"";
}

std::wstring LoadResString(UINT stringId) {
    // Looks up the module that holds this function rather than the process executable, so strings
    // come from this module's resources.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&LoadResString), &self);
    wchar_t buffer[1000] = {};
    const int length = LoadStringW(self, stringId, buffer, 996);
    // A zero or negative length from LoadStringW gives an empty string.
    return std::wstring(buffer, length > 0 ? length : 0);
}

std::wstring LoadTranslatedString(UINT stringId, SettingsKey* key) {
    const std::wstring english = LoadResString(stringId);
    return Translate(key, 0, stringId, english.c_str());
}

std::wstring InstallPath(SettingsKey& installKey, const wchar_t* fileName) {
    const std::wstring folder = installKey.GetInstallFolder();
    // With no install folder, the bare file name comes back as a relative path.
    if (!folder.empty()) return folder + L"\\" + fileName;
    return fileName;
}
