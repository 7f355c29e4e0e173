#pragma once
// The launcher's settings and item list as the tests and benchmarks write them into the
// registry before a view or panel reads them.
#include <windows.h>

#include <functional>
#include <string>

#include "registry_sandbox.h"

constexpr wchar_t kLauncherSettingsPath[] = L"Software\\Movarin\\Launcher";

inline void SetLauncherOption(const wchar_t* name, DWORD value) {
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherSettingsPath, name, value);
}

// Touch feedback silent and still.
inline void SilenceLauncherFeedback() {
    for (const wchar_t* name : {L"Sound1", L"Sound2", L"Vibra1", L"Vibra2"})
        SetLauncherOption(name, 0);
}

// A stored list of `count` items in place of the old one; `fill` writes the values of item i
// into its key (a path under HKEY_CURRENT_USER).
inline void WriteLauncherItems(int count,
                               const std::function<void(const std::wstring& key, int i)>& fill) {
    const std::wstring items = std::wstring(kLauncherSettingsPath) + L"\\default";
    testreg::DeleteTree(HKEY_CURRENT_USER, items.c_str());
    for (int i = 0; i < count; ++i) fill(items + L"\\" + std::to_wstring(i), i);
    testreg::WriteDword(HKEY_CURRENT_USER, items.c_str(), L"cnt", DWORD(count));
}

// Item i a Control Panel applet whose activation starts "cplmain.cpl,<i + 1>".
inline void WriteAppletItem(const std::wstring& key, int i) {
    testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", 1);
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", L"Item " + std::to_wstring(i));
    testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"appid", DWORD(i + 1));
}

// Item i a radio item: Bluetooth, WiFi and GSM (kinds 30, 31 and 33) in turn.
inline void WriteRadioItem(const std::wstring& key, int i) {
    constexpr DWORD kRadioKinds[] = {30, 31, 33};
    testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", kRadioKinds[i % 3]);
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", L"Radio " + std::to_wstring(i));
}
