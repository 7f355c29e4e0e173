// The item picker, the edit item dialog and the Add item command as a person meets them on the
// stand-in phone: Tilerun opens the launcher's details, and the test taps through the dialogs
// of Tilerun's process (a second program, as the test is to it) and reads what they stored.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "details_dialog_ids.h"
#include "dialog_ids.h"
#include "opener_phone.h"
#include "other_program.h"
#include "picker_dialog_ids.h"
#include "registry_sandbox.h"
#include "remote_list_view.h"
#include "running_program.h"

namespace {

using namespace openerphone;

constexpr wchar_t kItemsKey[] = L"Software\\Movarin\\Launcher\\default";
constexpr wchar_t kUserShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
constexpr wchar_t kStartMenu[] = L"C:\\PhonePicker\\Start Menu";
constexpr int kProgramKind = 0;

struct Item {
    int kind;
    std::wstring file;
    std::wstring title;
};

std::wstring Slot(size_t i) { return std::wstring(kItemsKey) + L"\\" + std::to_wstring(i); }

void StoreList(const std::vector<Item>& items) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kItemsKey);
    for (size_t i = 0; i < items.size(); ++i) {
        testreg::WriteDword(HKEY_CURRENT_USER, Slot(i).c_str(), L"type", DWORD(items[i].kind));
        testreg::WriteString(HKEY_CURRENT_USER, Slot(i).c_str(), L"file", items[i].file);
        testreg::WriteString(HKEY_CURRENT_USER, Slot(i).c_str(), L"title", items[i].title);
    }
    testreg::WriteDword(HKEY_CURRENT_USER, kItemsKey, L"cnt", DWORD(items.size()));
}

std::vector<std::wstring> StoredFiles() {
    std::vector<std::wstring> files;
    const DWORD count = testreg::ReadDword(HKEY_CURRENT_USER, kItemsKey, L"cnt", 0);
    for (DWORD i = 0; i < count; ++i)
        files.push_back(testreg::ReadString(HKEY_CURRENT_USER, Slot(i).c_str(), L"file"));
    return files;
}

std::vector<Item> Programs(int count) {
    std::vector<Item> items;
    for (int i = 0; i < count; ++i)
        items.push_back({kProgramKind, L"\\Apps\\p" + std::to_wstring(i) + L".exe",
                         L"p" + std::to_wstring(i)});
    return items;
}

DWORD Setting(const wchar_t* name) {
    return testreg::ReadDword(HKEY_CURRENT_USER, kLauncherKey, name, 0xDEADBEEF);
}

// A command as a soft key sends it, answered before the next step.
void Press(HWND dialog, UINT id) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_ABORTIFHUNG, kPatience,
                        &result);
}

class PickerOnThePhone : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SetUpPhone()); }

    void SetUp() override {
        // The launcher registered, with nothing stored: each test stores its own list.
        testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherKey);
        CreateDirectoryW(L"C:\\PhonePicker", nullptr);
        CreateDirectoryW(kStartMenu, nullptr);
        testreg::WriteString(HKEY_CURRENT_USER, kUserShellFolders, L"Start Menu", kStartMenu);
    }
    void TearDown() override { CloseSuiteDialogs(); }

    // Add item in the details: `inPicker` works in the picker, then its left soft key closes it.
    static void InPicker(HWND details, DWORD pid,
                         const std::function<void(HWND picker, RemoteListView& rows)>& inPicker) {
        HWND picker = OpenWith(details, IDC_DETAILS_ADD, pid, {details});
        ASSERT_NE(nullptr, picker);
        RemoteListView rows(GetDlgItem(picker, IDC_PICKER_LIST));
        ASSERT_TRUE(rows.ready());
        inPicker(picker, rows);
        testprog::PostCommand(picker, IDCANCEL);
        EXPECT_TRUE(GoneWithin(picker, kPatience));
    }

    // The row showing `title` ticked with Smartphone's action key.
    static void Tick(HWND picker, RemoteListView& rows, const std::wstring& title) {
        const int row = rows.RowOf(title);
        ASSERT_GE(row, 0) << testing::PrintToString(title);
        ASSERT_FALSE(rows.Checked(row));
        rows.Select(row);
        Press(picker, IDOK);
        EXPECT_TRUE(rows.Checked(row));
    }
};

// The picker shows indicators, actions and the Start Menu, not the launcher's every item: the
// ones it never showed stay where they are stored when the user ticks something. Before, only
// what the picker showed ticked was kept.
TEST_F(PickerOnThePhone, ItemsThePickerDoesNotShowStayWhenTheUserTicksOne) {
    struct Case {
        const char* what;
        std::vector<Item> stored;
        const wchar_t* tick;
        std::wstring added;
    } cases[] = {
        {"eight programs outside the Start Menu", Programs(8), L"Battery", L"MovarinBattery"},
        {"two hundred of them", Programs(200), L"Battery", L"MovarinBattery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreList(c.stored);
        EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
            InPicker(details, pid,
                     [&](HWND picker, RemoteListView& rows) { Tick(picker, rows, c.tick); });
        }));
        // Behind the current item, the first; to the front when it is the last one too.
        std::vector<std::wstring> expected;
        for (const Item& item : c.stored) expected.push_back(item.file);
        expected.insert(expected.begin() + (expected.size() > 1 ? 1 : 0), c.added);
        EXPECT_EQ(expected, StoredFiles());
    }
}

// Notes ticked in the picker, then edited into Word (another program, which the picker does
// not show), then Notes ticked again: both stay. Before, the second tick took Word out.
TEST_F(PickerOnThePhone, AnItemEditedAwayFromItsShortcutStaysWhenTheShortcutIsTickedAgain) {
    const std::wstring notes = std::wstring(kStartMenu) + L"\\Notes.lnk";
    CloseHandle(CreateFileW(notes.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
    StoreList(Programs(2));
    EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
        const auto tickNotes = [&](HWND picker, RemoteListView& rows) {
            Tick(picker, rows, L"Notes");
        };
        InPicker(details, pid, tickNotes);
        RemoteListView rows(GetDlgItem(details, IDC_DETAILS_LIST));
        ASSERT_TRUE(rows.ready());
        rows.Select(1);  // Notes, behind the first item
        HWND edit = OpenWith(details, IDC_DETAILS_EDIT, pid, {details});
        ASSERT_NE(nullptr, edit);
        SetDlgItemTextW(edit, IDC_EDIT_PATH, L"\\Windows\\pword.exe");
        SetDlgItemTextW(edit, IDC_EDIT_NAME, L"Word");
        testprog::PostCommand(edit, IDOK);
        ASSERT_TRUE(GoneWithin(edit, kPatience));
        ASSERT_EQ(L"\\Windows\\pword.exe",
                  testreg::ReadString(HKEY_CURRENT_USER, Slot(1).c_str(), L"file"));
        InPicker(details, pid, tickNotes);
    }));
    std::vector<std::wstring> stored = StoredFiles();
    std::sort(stored.begin(), stored.end());
    EXPECT_EQ((std::vector<std::wstring>{notes, L"\\Apps\\p0.exe", L"\\Apps\\p1.exe",
                                         L"\\Windows\\pword.exe"}),
              stored);
}

// Add item closed untouched stores nothing: the rows stay as stored, while the picker is open
// too, and a row break that another program stored meanwhile stays. Before, the row of the
// insertion point took one more item before the picker opened, and closing stored the rows
// back over the other program's break.
TEST_F(PickerOnThePhone, APickerClosedUntouchedLeavesTheRowsAsStored) {
    StoreList(Programs(5));
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"Lines", 2);
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"LineBreak0", 2);
    const DWORD counter = Setting(L"cfgid");
    DWORD breakWhileOpen = 0, breakAfter = 0;
    EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
        InPicker(details, pid, [&](HWND, RemoteListView&) {
            breakWhileOpen = Setting(L"LineBreak0");
            other_program::Stores(kLauncherKey, L"LineBreak0", 3);
        });
        breakAfter = Setting(L"LineBreak0");
    }));
    EXPECT_EQ(2u, breakWhileOpen);
    EXPECT_EQ(3u, breakAfter) << "the other program's break";
    EXPECT_EQ(2u, Setting(L"Lines"));
    EXPECT_EQ(counter, Setting(L"cfgid"));
    EXPECT_EQ(StoredFiles().size(), 5u);
}

// A tick makes the row of the insertion point one longer, counted from the rows as stored when
// the picker closes: a break that another program moved while it was open is kept. Before, the
// rows the details showed were stored over it.
TEST_F(PickerOnThePhone, ARowGrowsFromTheBreakStoredWhenThePickerCloses) {
    StoreList(Programs(5));
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"Lines", 2);
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"LineBreak0", 2);
    EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
        InPicker(details, pid, [&](HWND picker, RemoteListView& rows) {
            other_program::Stores(kLauncherKey, L"LineBreak0", 4);  // p0 to p3 | p4
            other_program::RaisesCounter(kLauncherKey);
            Tick(picker, rows, L"Battery");
        });
    }));
    EXPECT_EQ((std::vector<std::wstring>{L"\\Apps\\p0.exe", L"MovarinBattery", L"\\Apps\\p1.exe",
                                         L"\\Apps\\p2.exe", L"\\Apps\\p3.exe", L"\\Apps\\p4.exe"}),
              StoredFiles());
    EXPECT_EQ(5u, Setting(L"LineBreak0")) << "the first row, Battery in it";
    EXPECT_EQ(2u, Setting(L"Lines"));
}

// The values of slot `i` as stored: each value's name with its type and data.
testreg::Tree SlotAsStored(size_t i) {
    testreg::Tree tree, values;
    testreg::CollectTree(HKEY_CURRENT_USER, Slot(i), &tree);
    for (const auto& [path, data] : tree) values[path.substr(path.find(L'|'))] = data;
    return values;
}

// Slots the user did not change in the picker go back exactly as they were stored, wherever
// the list moves them: a title the title rule would cut, one too long for the model to read,
// a document whose title would make it a folder's icon, a kind stored as text, and slots
// holding only three values. A save that keeps the count still raises "cfgid". Before, every
// slot was read through the model and written back, and a save that kept the count left
// "cfgid" as it was.
TEST_F(PickerOnThePhone, SlotsTheUserDidNotChangeAreMovedAsStored) {
    struct Case {
        const char* what;
        bool unselectAllAnsweredNo;
        std::vector<const wchar_t*> toggled;
        std::vector<int> from;  // per slot afterwards: the slot it was before, -1 the added item
        const wchar_t* added;
        DWORD counterRise;
    } cases[] = {
        {"Unselect all answered No", true, {}, {0, 1, 2, 3, 4, 5}, L"", 0},
        {"Memory ticked", false, {L"Memory"}, {0, -1, 1, 2, 3, 4, 5}, L"MovarinMemory", 1},
        {"Battery unticked, Flash card ticked: the count stays", false,
         {L"Battery", L"Flash card"}, {0, -1, 1, 2, 3, 4}, L"MovarinFlash", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreList({{kProgramKind, L"\\Apps\\p0.exe", L"p0"},
                   {kProgramKind, L"\\Apps\\Opera.exe", L"Opera 9.5"},
                   {kProgramKind, L"\\Apps\\long.exe", std::wstring(6000, L'L')},
                   {5, L"\\My Documents\\readme icon.lnk notes", L"readme icon.lnk notes"},
                   {kProgramKind, L"\\Apps\\text.exe", L"text"},
                   {2, L"MovarinBattery", L"Battery"}});
        testreg::WriteString(HKEY_CURRENT_USER, Slot(4).c_str(), L"type", L"0");
        std::vector<testreg::Tree> before;
        for (size_t i = 0; i < 6; ++i) before.push_back(SlotAsStored(i));
        const auto counter = [] {
            return testreg::ReadDword(HKEY_CURRENT_USER, kLauncherKey, L"cfgid", 0);
        };
        const DWORD counterBefore = counter();
        EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
            InPicker(details, pid, [&](HWND picker, RemoteListView& rows) {
                if (c.unselectAllAnsweredNo) {
                    HWND box = OpenWith(picker, IDM_PICKER_UNSELECT_ALL, pid, {details, picker});
                    ASSERT_NE(nullptr, box);
                    testprog::PostCommand(box, IDNO);
                    EXPECT_TRUE(GoneWithin(box, kPatience));
                }
                for (const wchar_t* title : c.toggled) {
                    const int row = rows.RowOf(title);
                    ASSERT_GE(row, 0) << testing::PrintToString(std::wstring(title));
                    rows.Select(row);
                    Press(picker, IDOK);
                }
            });
        }));
        ASSERT_EQ(c.from.size(), StoredFiles().size());
        for (size_t slot = 0; slot < c.from.size(); ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot));
            if (c.from[slot] < 0)
                EXPECT_EQ(c.added, StoredFiles()[slot]);
            else
                EXPECT_EQ(before[size_t(c.from[slot])], SlotAsStored(slot));
        }
        EXPECT_EQ(counterBefore + c.counterRise, counter());
    }
}

// The edit item dialog reads each field whole: OK with nothing changed stores nothing, however
// long a field is. Before, a title past 998 characters was cut there and "cfgid" rose.
TEST_F(PickerOnThePhone, EditItemOkUntouchedKeepsALongTitleWhole) {
    const std::wstring title(1200, L'T');
    StoreList({{kProgramKind, L"\\Apps\\long.exe", title}, {kProgramKind, L"\\Apps\\b.exe", L"b"}});
    const DWORD counter = Setting(L"cfgid");
    EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
        RemoteListView rows(GetDlgItem(details, IDC_DETAILS_LIST));
        ASSERT_TRUE(rows.ready());
        rows.Select(0);
        HWND edit = OpenWith(details, IDC_DETAILS_EDIT, pid, {details});
        ASSERT_NE(nullptr, edit);
        testprog::PostCommand(edit, IDOK);
        EXPECT_TRUE(GoneWithin(edit, kPatience));
    }));
    EXPECT_EQ(title, testreg::ReadString(HKEY_CURRENT_USER, Slot(0).c_str(), L"title"));
    EXPECT_EQ(counter, Setting(L"cfgid"));
}

// An address typed into the picker's Add URL is stored whole, however long.
TEST_F(PickerOnThePhone, AnAddedAddressIsStoredWhole) {
    StoreList(Programs(2));
    const std::wstring address = L"http://long.example/?q=" + std::wstring(400, L'a');
    EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
        InPicker(details, pid, [&](HWND picker, RemoteListView&) {
            HWND url = OpenWith(picker, IDM_PICKER_ADD_URL, pid, {details, picker});
            ASSERT_NE(nullptr, url);
            SendMessageW(GetDlgItem(url, IDC_URL_EDIT), WM_SETTEXT, 0,
                         reinterpret_cast<LPARAM>(address.c_str()));
            testprog::PostCommand(url, IDC_SELECT);
            EXPECT_TRUE(GoneWithin(url, kPatience));
        });
    }));
    EXPECT_EQ((std::vector<std::wstring>{L"\\Apps\\p0.exe", address, L"\\Apps\\p1.exe"}),
              StoredFiles());
}

}  // namespace
