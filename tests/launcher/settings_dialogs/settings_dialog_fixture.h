#pragma once
// What the settings dialogs' tests share: a clean launcher settings key, a chosen platform
// type and language, modal dialogs run with a hook that acts as the person in front of them.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialog.h"
#include "message_pump.h"
#include "run_modal.h"
#include "shown_text.h"

constexpr wchar_t kLauncherKey[] = L"Software\\Movarin\\Launcher";

class SettingsDialogTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "Smartphone" or "PocketPC"; the platform type is asked again afterwards.
    static void SetPlatform(const wchar_t* type);
    static void SetLanguage(DWORD lcid);

    static DWORD Setting(const wchar_t* name, DWORD fallback = 0xDEADBEEF);
    static void PutSetting(const wchar_t* name, DWORD value);

    // Runs the dialog modally; `whileOpen` is called for every modal dialog once it shows
    // (nested ones too, in the order they open) and must end each one.

    // The text of a soft key of the dialog's menu bar.
    static std::wstring SoftKeyText(HWND dialog, UINT command);
    // The text of the selected entry of a list box; "<none>" without a selection.
    static std::wstring SelectedText(HWND dialog, int listId);
    static void Click(HWND dialog, int id);
    // Handles what is queued (timers, posted messages) for about `ms` milliseconds.
};
