/*
 * Sets up a fixture for the picker and edit dialog tests. SetUp empties the launcher settings key,
 * clears a few device keys, rebuilds a folder tree under kTestRoot and points the user's Personal
 * and Start Menu shell folders into it. The device's own Personal value is read once, before any
 * test overwrites it, so UseDevicesDocuments can write it back. Helpers write files, replace or
 * read the stored item list through ItemStore, and pick a row in a file browser dialog. TearDown
 * clears the four hooks a test may have set.
 */
#include "picker_fixture.h"

#include <commctrl.h>
#include <shlobj.h>

#include <vector>

#include "ce_calls/ce_shell_execute.h"
#include "current_folder.h"
#include "device_state/device_state.h"
#include "dialog_ids.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

constexpr wchar_t kUserShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";

void MakeFolders(const std::wstring& path) {
    // The search starts at index 3 to skip the drive root: "C:\PickerTest\Documents" makes
    // "C:\PickerTest", then the full path. Folders that already exist just fail quietly.
    for (size_t at = path.find(L'\\', 3); at != std::wstring::npos; at = path.find(L'\\', at + 1))
        CreateDirectoryW(path.substr(0, at).c_str(), nullptr);
    CreateDirectoryW(path.c_str(), nullptr);
}

// Deletes depth first, because RemoveDirectoryW only removes an empty folder; a missing folder
// makes both calls fail without effect.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW found = {};
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &found));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// "Personal" as the prefix came, read before the first test moves it.
struct SavedValue {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> data;
};
const SavedValue& DevicePersonal() {
    // This function-local static is initialised on the first call only. SetUp calls it before it
    // writes Personal, so the value kept is the device's, not a test's.
    static const SavedValue saved = [] {
        SavedValue value;
        value.present = testreg::ReadRaw(HKEY_CURRENT_USER, kUserShellFolders, L"Personal",
                                         &value.type, &value.data);
        return value;
    }();
    return saved;
}

}  // namespace

void PickerTest::UseDevicesDocuments() {
    const SavedValue& saved = DevicePersonal();
    // On failure the ASSERT returns from this function, so nothing is written.
    ASSERT_TRUE(saved.present) << "the prefix names no personal folder";
    testreg::WriteRaw(HKEY_CURRENT_USER, kUserShellFolders, L"Personal", saved.type,
                      saved.data.data(), DWORD(saved.data.size()));
}

void PickerTest::SetUp() {
    DevicePersonal();
    // Deleting and recreating leaves each test an empty settings key, whatever an earlier test
    // stored.
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    testreg::CreateKey(HKEY_CURRENT_USER, kSettingsKey);
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", L"\\Program Files\\Movarin");
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"Explorer\\AddressHistory");
    testreg::DeleteTree(HKEY_LOCAL_MACHINE, L"System\\Explorer\\Shell Folders");
    testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Microsoft\\Today\\Keys\\112");
    // The picker looks at the test's own tree (UseDevicesDocuments gives the device's back),
    // run from a folder other than the device's C: so that a device path read against the
    // current drive shows.
    ASSERT_TRUE(RunFromTheProgramsFolder());
    RemoveTree(kTestRoot);
    MakeFolders(kStartMenu);
    MakeFolders(kDocuments);
    testreg::WriteString(HKEY_CURRENT_USER, kUserShellFolders, L"Personal", kDocuments);
    testreg::WriteString(HKEY_CURRENT_USER, kUserShellFolders, L"Start Menu", kStartMenu);
    wchar_t documents[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, documents, CSIDL_PERSONAL, FALSE);
    // Checks that the shell reads the overridden value, so pickers really see the test tree.
    ASSERT_STREQ(kDocuments, documents);
    SetPlatform(L"PocketPC");
    SetCachedLanguage(1033);
    seams::SetWaitDivisor(1);
}

void PickerTest::TearDown() {
    fw::SetModalDialogHook(nullptr);
    seams::SetMessageBoxHook(nullptr);
    seams::SetProgramStartHook(nullptr);
    seams::SetShellExecuteHook(nullptr);
}

void PickerTest::SetPlatform(const wchar_t* type) {
    device::WriteString(L"PlatformType", type);
    // Cached platform answers would otherwise outlive the new value.
    platform_type_internal::ResetCaches();
}

void PickerTest::WriteFile(const std::wstring& path, const std::string& content) {
    // The folder is everything before the last backslash.
    MakeFolders(path.substr(0, path.rfind(L'\\')));
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file) << testing::PrintToString(path);
    DWORD written = 0;
    // CREATE_ALWAYS already truncates, so empty content needs no write.
    if (!content.empty()) ::WriteFile(file, content.data(), DWORD(content.size()), &written, nullptr);
    CloseHandle(file);
}

void PickerTest::Store(const std::vector<StoredItem>& items) {
    ItemStore store;
    for (const StoredItem& s : items)
        store.Items().push_back(
            std::make_unique<LauncherItem>(s.kind, s.file, s.title, L"", s.params, &store));
    ASSERT_EQ(S_OK, store.SaveItemList(true));
}

std::vector<std::pair<int, std::wstring>> PickerTest::Stored() {
    ItemStore store;
    ItemList list;
    store.LoadItemList(list, -1);
    std::vector<std::pair<int, std::wstring>> out;
    for (const auto& item : list) out.emplace_back(item->Kind(), item->File());
    return out;
}

DWORD PickerTest::ChangeCounter() {
    // Reads 0 when "cfgid" has never been written.
    return testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey, L"cfgid", 0);
}

void PickerTest::ChooseInBrowser(HWND browser, const std::wstring& name) {
    HWND files = GetDlgItem(browser, IDC_BROWSE_FILES);
    LVFINDINFOW find = {};
    find.flags = LVFI_STRING;
    find.psz = name.c_str();
    const int row = ListView_FindItem(files, -1, &find);
    // A missing row records a failure and cancels the browser, so the modal loop ends instead of
    // waiting.
    if (row < 0) {
        ADD_FAILURE() << "no row " << testing::PrintToString(name);
        SendMessageW(browser, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The row is selected and focused before Select is sent, so the dialog's Select handler finds
    // this row selected.
    ListView_SetItemState(files, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus(files);
    SendMessageW(browser, WM_COMMAND, IDC_SELECT, 0);
}
