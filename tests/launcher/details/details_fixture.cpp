/*
 * Prepares the registry, folders and hooks each details test relies on, and stores and reads back
 * the launcher's items, rows and settings. SetUp wipes and recreates the settings and install
 * keys, points the user shell folders at small folders under C:\DetailsTest, fixes platform and
 * language, and installs message-box and program-start hooks that fail the test. TearDown clears
 * those hooks and the modal and file dialog hooks. AnswerMessageBoxes replaces SetUp's failing
 * hook, so it only takes effect when called after SetUp.
 */
#include "details_fixture.h"

#include <sstream>

#include "device_state/device_state.h"
#include "screen/file_dialog.h"
#include "item_store.h"
#include "launcher_item.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "translation.h"

namespace {

constexpr wchar_t kUserShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
// The item picker looks into the Start Menu and My Documents: the tests give it small empty
// ones of their own.
constexpr wchar_t kStartMenu[] = L"C:\\DetailsTest\\Start Menu";
constexpr wchar_t kDocuments[] = L"C:\\DetailsTest\\Documents";

}  // namespace

void DetailsTest::SetUp() {
    // Deleting the whole tree before recreating it drops values an earlier test left, so each test
    // starts from LanguageID alone.
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
    testreg::CreateKey(HKEY_CURRENT_USER, kSettingsKey);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsKey, L"LanguageID", 1033);
    testreg::DeleteTree(HKEY_CURRENT_USER, kInstallKey);
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder",
                         L"\\Program Files\\Movarin");
    // The parent folder has to exist before its two subfolders can be created.
    CreateDirectoryW(L"C:\\DetailsTest", nullptr);
    CreateDirectoryW(kStartMenu, nullptr);
    CreateDirectoryW(kDocuments, nullptr);
    // Points My Documents and the Start Menu at the empty test folders.
    testreg::WriteString(HKEY_CURRENT_USER, kUserShellFolders, L"Personal", kDocuments);
    testreg::WriteString(HKEY_CURRENT_USER, kUserShellFolders, L"Start Menu", kStartMenu);
    SetPlatform(L"PocketPC");
    SetCachedLanguage(1033);
    seams::SetWaitDivisor(1);
    // No dialog of these tests ever waits for a person: anything unexpected fails loudly.
    seams::SetMessageBoxHook([](HWND, const wchar_t* text, const wchar_t*, UINT) {
        ADD_FAILURE() << "unexpected message box: " << testing::PrintToString(std::wstring(text));
        return IDCANCEL;
    });
    seams::SetProgramStartHook([](const wchar_t* path, const wchar_t*, PROCESS_INFORMATION*) {
        ADD_FAILURE() << "unexpected program start: " << testing::PrintToString(std::wstring(path));
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    });
}

void DetailsTest::TearDown() {
    fw::SetModalDialogHook(nullptr);
    seams::SetMessageBoxHook(nullptr);
    seams::SetProgramStartHook(nullptr);
    seams::SetFileDialogHook(nullptr);
}

void DetailsTest::SetPlatform(const wchar_t* type) {
    device::WriteString(L"PlatformType", type);
    platform_type_internal::ResetCaches();
}

void DetailsTest::StoreItems(const std::wstring& titles) {
    ItemStore store;
    std::wistringstream words(titles);
    std::wstring title;
    // Splits on whitespace, so "A B C" stores three items with paths \Windows\A.exe,
    // \Windows\B.exe and \Windows\C.exe; an empty string stores an empty list.
    while (words >> title)
        store.Items().push_back(std::make_unique<LauncherItem>(
            0, L"\\Windows\\" + title + L".exe", title, L"", L"", &store));
    ASSERT_EQ(S_OK, store.SaveItemList(true));
}

std::wstring DetailsTest::StoreNumberedItems(int count) {
    std::wstring titles;
    for (int i = 0; i < count; ++i) titles += L"I" + std::to_wstring(i) + L" ";
    StoreItems(titles);
    // Writes Lines as 1 and no LineBreak values, so every item is in one row.
    StoreRows(1, {});
    return titles;
}

void DetailsTest::StoreRows(DWORD lines, const std::vector<DWORD>& breaks) {
    PutSetting(L"Lines", lines);
    for (size_t i = 0; i < breaks.size(); ++i)
        PutSetting((L"LineBreak" + std::to_wstring(i)).c_str(), breaks[i]);
}

std::wstring DetailsTest::StoredTitles() {
    ItemStore store;
    ItemList list;
    store.LoadItemList(list, -1);
    std::wstring out;
    // Joins the titles with single spaces and no trailing one, unlike the string
    // StoreNumberedItems returns.
    for (const auto& item : list) out += (out.empty() ? L"" : L" ") + item->Title();
    return out;
}

DWORD DetailsTest::Setting(const wchar_t* name, DWORD fallback) {
    return testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey, name, fallback);
}

void DetailsTest::PutSetting(const wchar_t* name, DWORD value) {
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsKey, name, value);
}

std::wstring DetailsTest::Entries(LauncherView& view) {
    std::wstring out;
    for (int i = 0; i < view.ItemCount(); ++i) {
        ViewEntry* entry = view.ItemAt(i);
        if (!out.empty()) out += L" ";
        // "?" marks an entry that is neither a break nor has an item.
        out += entry->isBreak ? L"|" : entry->item ? entry->item->Title() : L"?";
    }
    return out;
}

bool DetailsTest::IndicesMatchStore(LauncherView& view) {
    ItemList& items = view.Store()->Items();
    for (int i = 0; i < view.ItemCount(); ++i) {
        ViewEntry* entry = view.ItemAt(i);
        if (entry->isBreak) continue;
        // The index must be in range and name the very same object, not only an item with the same
        // title.
        if (entry->index < 0 || entry->index >= int(items.size())) return false;
        if (items[entry->index].get() != entry->item) return false;
    }
    return true;
}

void DetailsTest::AnswerMessageBoxes(int answer) {
    // Every later box is recorded in order and gets the same answer, whatever its text.
    seams::SetMessageBoxHook([this, answer](HWND, const wchar_t* text, const wchar_t* caption,
                                            UINT type) {
        boxes.push_back({text, caption, type});
        return answer;
    });
}
