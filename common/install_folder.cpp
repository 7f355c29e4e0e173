/*
 * Builds paths into the install folder and reads version files from it. Both start from the
 * "InstallFolder" value of the product's install key.
 */
#include "install_folder.h"

#include <windows.h>

#include <algorithm>

#include "owners/module_instance.h"
#include "text_file.h"

std::wstring InstallPath(SettingsKey& installKey, const wchar_t* fileName) {
    const std::wstring name = fileName ? fileName : L"";
    const std::wstring folder = installKey.GetInstallFolder();
    if (!folder.empty()) return folder + L"\\" + name;

    wchar_t modulePath[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(ThisModule(), modulePath, MAX_PATH);
    // A zero length means failure, and a length of MAX_PATH means the module path was cut off. In
    // either case only the bare name is returned.
    if (length == 0 || length >= MAX_PATH) return name;
    const std::wstring path(modulePath, length);
    const size_t slash = path.rfind(L'\\');
    if (slash == std::wstring::npos) return name;
    return path.substr(0, slash + 1) + name;
}

std::wstring ReadVersionFile(SettingsKey& installKey, const wchar_t* fileName) {
    if (!fileName) return {};
    const std::wstring folder = installKey.GetInstallFolder();
    std::wstring text = ReadTextFile(folder.c_str(), fileName, true).value_or(L"");
    // For example, "1.02 \r\n" reads as "1.02"; spaces inside the text are removed too.
    text.erase(std::remove_if(text.begin(), text.end(),
                              [](wchar_t c) { return c == L' ' || c == L'\r' || c == L'\n'; }),
               text.end());
    return text;
}
