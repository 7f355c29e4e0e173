#pragma once
// What the picker and edit dialog tests share: a clean launcher key, the Start Menu and My
// Documents moved into a folder tree of the test's own, stored items written and read back,
// and modal dialogs run with a hook that plays the person.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialog.h"
#include "item_store.h"
#include "run_modal.h"
#include "shown_text.h"

constexpr wchar_t kSettingsKey[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";
// Everything the tests put on the drive lives below this folder.
constexpr wchar_t kTestRoot[] = L"C:\\PickerTest";
constexpr wchar_t kStartMenu[] = L"C:\\PickerTest\\Start Menu";
constexpr wchar_t kDocuments[] = L"C:\\PickerTest\\Documents";

// An item as stored: kind, file, title, parameters.
struct StoredItem {
    int kind;
    std::wstring file;
    std::wstring title;
    std::wstring params;
};

class PickerTest : public testing::Test {
public:
    // Empty file at `path` (its folders are made).
    static void WriteFile(const std::wstring& path, const std::string& content = "");

protected:
    void SetUp() override;
    void TearDown() override;

    static void SetPlatform(const wchar_t* type);
    // "My Documents" goes back to the device's own, as the prefix came.
    static void UseDevicesDocuments();
    // Replaces the stored list.
    static void Store(const std::vector<StoredItem>& items);
    // The stored list as (kind, file) pairs, in order.
    static std::vector<std::pair<int, std::wstring>> Stored();
    static DWORD ChangeCounter();

    // Runs the dialog; `whileOpen` is called for every modal dialog as it shows (nested ones
    // too) and must end each one.
    static std::wstring Field(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
    // Chooses `name` in the root folder of a file browser dialog and presses its Select key.
    static void ChooseInBrowser(HWND browser, const std::wstring& name);
};
