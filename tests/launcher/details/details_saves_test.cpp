// What the details dialog stores, and when: another program's save made while the dialog is
// open stays (closing, the next command and the nested dialogs keep it, and the dialog shows
// it), closing with nothing changed writes nothing, and a command writes what it changed, not
// the whole list. The other program is a second process of the prefix.
#include <windows.h>
#include <commctrl.h>
#include <sddl.h>

#include <string>
#include <vector>

#include "counter_lock.h"
#include "details_dialog.h"
#include "details_dialog_ids.h"
#include "details_fixture.h"
#include "details_list.h"
#include "dialog_entry.h"
#include "modal_seam.h"
#include "other_program.h"
#include "owners/raii.h"
#include "picker_dialog_ids.h"
#include "registry_calls.h"
#include "registry_sandbox.h"
#include "settings_dialogs_res.h"

namespace {

// Another program's save: one value of the launcher's key (or of a subkey).
void OtherProgramStores(const std::wstring& subkey, const wchar_t* name, const std::wstring& data,
                        bool dword) {
    std::wstring key = kSettingsKey;
    if (!subkey.empty()) key += L"\\" + subkey;
    other_program::Stores(key, name, data, dword ? REG_DWORD : REG_SZ);
}

// ... and raises "cfgid" as every save does.
void OtherProgramRaisesCounter() { other_program::RaisesCounter(kSettingsKey); }

std::wstring StoredTitle(int slot) {
    return testreg::ReadString(HKEY_CURRENT_USER,
                               (std::wstring(kSettingsKey) + L"\\default\\" + std::to_wstring(slot)).c_str(),
                               L"title");
}

class DetailsSavesTest : public FiveItemsInTwoRowsTest {
protected:
    // The details as DoDetails opens them, on a view of their own as in Tilerun.
    void Run(std::function<void(HWND)> whileOpen) {
        LauncherView view;
        fw::SetModalDialogHook(std::move(whileOpen));
        EXPECT_EQ(S_OK, RunLauncherDetails(&view, kDetailsDialog));
        fw::SetModalDialogHook(nullptr);
    }
};

// Closed by each of its ways with nothing done in it, the dialog leaves the title and the row
// count that another program stored while it was open.
TEST_F(DetailsSavesTest, ClosingKeepsWhatAnotherProgramStoredMeanwhile) {
    for (int close : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(close == IDOK ? "OK" : "the left soft key");
        SetUp();
        Run([&](HWND dialog) {
            OtherProgramStores(L"default\\1", L"title", L"Bee", false);
            OtherProgramStores(L"", L"Lines", L"3", true);
            OtherProgramRaisesCounter();
            PostMessageW(dialog, WM_COMMAND, close, 0);
        });
        EXPECT_EQ(L"Bee", StoredTitle(1));
        EXPECT_EQ(3u, Setting(L"Lines"));
        EXPECT_EQ(L"A Bee C D E", StoredTitles());
    }
}

// The next command works on what is stored now: the other program's title stays through a
// delete, a move and an edit, and the list shows it.
TEST_F(DetailsSavesTest, TheNextCommandAppliesTheUsersChangeOntoTheOtherProgramsSave) {
    Run([&](HWND dialog) {
        OtherProgramStores(L"default\\3", L"title", L"Dee", false);
        OtherProgramRaisesCounter();
        SelectRow(dialog, 1);  // B
        Click(dialog, IDC_DETAILS_DELETE);
        EXPECT_EQ(L"Dee", RowText(dialog, 3)) << "A | C Dee E";
        EXPECT_EQ(L"A C Dee E", StoredTitles());

        OtherProgramStores(L"default\\0", L"title", L"Ay", false);
        OtherProgramRaisesCounter();
        SelectRow(dialog, 4);  // E
        Click(dialog, IDC_DETAILS_UP);
        EXPECT_EQ(L"Ay C E Dee", StoredTitles());
        EXPECT_EQ(L"Ay", RowText(dialog, 0));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"Ay C E Dee", StoredTitles());
}

// The edit dialog stores only the field the user changed: the icon another program stored for
// the same item while it was open stays.
TEST_F(DetailsSavesTest, EditStoresOnlyTheFieldTheUserChanged) {
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (!details) {
            details = dialog;
            SelectRow(dialog, 0);  // A
            Click(dialog, IDC_DETAILS_EDIT);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        OtherProgramStores(L"default\\0", L"icon", L"\\Windows\\a.ico", false);
        OtherProgramRaisesCounter();
        SetDlgItemTextW(dialog, IDC_EDIT_NAME, L"Alpha");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(L"Alpha", StoredTitle(0));
    EXPECT_EQ(L"\\Windows\\a.ico",
              testreg::ReadString(HKEY_CURRENT_USER,
                                  (std::wstring(kSettingsKey) + L"\\default\\0").c_str(), L"icon"));
}

// The options dialog stores the option the user changed and leaves the row count that another
// program stored while it was open.
TEST_F(DetailsSavesTest, OptionsStoreOnlyTheOptionTheUserChanged) {
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (!details) {
            details = dialog;
            Click(dialog, IDC_DETAILS_OPTIONS);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        OtherProgramStores(L"", L"Lines", L"3", true);
        OtherProgramRaisesCounter();
        const bool animated = IsDlgButtonChecked(dialog, IDC_OPT_ANIMATION) == BST_CHECKED;
        CheckDlgButton(dialog, IDC_OPT_ANIMATION, animated ? BST_UNCHECKED : BST_CHECKED);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(3u, Setting(L"Lines"));
    EXPECT_NE(0xDEADBEEF, Setting(L"Animation"));
}

// A row's settings shown and closed untouched write nothing: reading never stores the defaults
// (they follow the screen until the user chooses a value), and "cfgid" stays.
TEST_F(DetailsSavesTest, RowSettingsShownAndClosedUntouchedWriteNothing) {
    StoreRows(3, {1, 2});  // A | B C | D E
    const DWORD counter = Setting(L"cfgid");
    HWND details = nullptr;
    std::wstring gap;
    Run([&](HWND dialog) {
        if (!details) {
            details = dialog;
            SelectRow(dialog, 1);  // the marker below A
            Click(dialog, IDC_DETAILS_EDIT);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        wchar_t text[32] = {};
        GetDlgItemTextW(dialog, IDC_ROW_GAPX, text, 32);
        gap = text;
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"4", gap) << "the default gap shows";
    for (const wchar_t* name : {L"row1-Align", L"row1-IconSize", L"row1-GapX", L"row1-GapY"})
        EXPECT_EQ(0xDEADBEEF, Setting(name)) << testing::PrintToString(std::wstring(name));
    EXPECT_EQ(counter, Setting(L"cfgid"));
}

// Opening and closing the dialog with nothing done leaves every value of the launcher's key
// as it was, "cfgid" too, however often, with one row or several.
TEST_F(DetailsSavesTest, OpeningAndClosingWithNothingChangedWritesNothing) {
    struct Case {
        const char* what;
        DWORD lines;
        std::vector<DWORD> breaks;
    } cases[] = {
        {"two rows", 2, {2}},
        {"one row, no breaks stored", 1, {}},
        {"automatic rows", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        PutSetting(L"LanguageID", 1033);
        PutSetting(L"cfgid", 7);
        StoreItems(L"A B C D E");
        PutSetting(L"cfgid", 7);
        if (c.lines != 1) StoreRows(c.lines, c.breaks);
        // The re-open guard's values are the dialog's own: they exist from the first opening on.
        Run([&](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
        testreg::Tree before;
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsKey, &before);
        EXPECT_EQ(7u, Setting(L"cfgid"));
        for (int round = 0; round < 5; ++round)
            Run([&](HWND dialog) {
                PostMessageW(dialog, WM_COMMAND, round % 2 ? IDOK : IDCANCEL, 0);
            });
        testreg::Tree after;
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsKey, &after);
        EXPECT_EQ(before, after);
    }
}

// The list as the dialog shows it: titles, "|" for a marker row.
std::wstring ShownRows(HWND dialog) {
    std::wstring out;
    for (int row = 0; row < RowCount(dialog); ++row) {
        const std::wstring text = RowText(dialog, row);
        out += (out.empty() ? L"" : L" ") + (text.empty() ? std::wstring(L"|") : text);
    }
    return out;
}

// Another program that does not raise "cfgid" (a registry editor) is still a writer: while the
// dialog shows A B C D | E F G H it adds slot 8 with "cnt" 9, renames slot 3, makes three rows
// and sets a row's gap. A command moves what is stored now, value by value, writes only the
// row values it changes, and the list then shows what is stored.
TEST_F(DetailsSavesTest, ACommandWorksOnWhatAWriterThatKeepsTheCounterStored) {
    struct Case {
        const char* what;
        int row;
        int button;
        const wchar_t* titles;  // stored afterwards
        DWORD count;
        DWORD lines;
        DWORD break0, break1;
        const wchar_t* shown;
    } cases[] = {
        {"delete B", 1, IDC_DETAILS_DELETE, L"A C Dee E F G H I", 8, 3, 3, 2,
         L"A C Dee | E F | G H I"},
        {"move A down", 0, IDC_DETAILS_DOWN, L"B A C Dee E F G H I", 9, 3, 4, 2,
         L"B A C Dee | E F | G H I"},
        // The stored rows are 4, 2 and 3: D, the last of the first row, goes into the second.
        {"move D down over the marker", 3, IDC_DETAILS_DOWN, L"A B C Dee E F G H I", 9, 3, 3,
         3, L"A B C | Dee E F | G H I"},
        // The marker joins the first two of the three stored rows.
        {"delete the marker", 4, IDC_DETAILS_DELETE, L"A B C Dee E F G H I", 9, 2, 6, 2,
         L"A B C Dee E F | G H I"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StoreItems(L"A B C D E F G H");
        StoreRows(2, {4});
        const DWORD counter = Setting(L"cfgid");
        std::wstring shown;
        Run([&](HWND dialog) {
            const std::wstring slot8 = std::wstring(kSettingsKey) + L"\\default\\8";
            other_program::Stores(slot8, L"file", L"\\Windows\\I.exe");
            other_program::Stores(slot8, L"title", L"I");
            other_program::Stores(slot8, L"type", 0);
            OtherProgramStores(L"default", L"cnt", L"9", true);
            OtherProgramStores(L"default\\3", L"title", L"Dee", false);
            OtherProgramStores(L"", L"Lines", L"3", true);
            OtherProgramStores(L"", L"LineBreak1", L"2", true);
            OtherProgramStores(L"", L"row2-GapX", L"17", true);
            SelectRow(dialog, c.row);
            Click(dialog, c.button);
            shown = ShownRows(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(c.titles, StoredTitles());
        EXPECT_EQ(c.count, testreg::ReadDword(HKEY_CURRENT_USER,
                                              (std::wstring(kSettingsKey) + L"\\default").c_str(),
                                              L"cnt", 0));
        EXPECT_EQ(c.lines, Setting(L"Lines"));
        EXPECT_EQ(c.break0, Setting(L"LineBreak0"));
        EXPECT_EQ(c.break1, Setting(L"LineBreak1"));
        EXPECT_EQ(17u, Setting(L"row2-GapX"));
        EXPECT_GT(Setting(L"cfgid"), counter) << "running panels read the change";
        EXPECT_EQ(c.shown, shown);
    }
}

// Rows are read as they are shown. Another program takes the last ten of 300 items out, their
// slots with them, raising "cfgid" or not, once the first rows were shown; then every row is
// scrolled to and read: each shows a stored item, each item once, in its stored place. Before,
// the rows past the new end read the slots that were gone, and showed blank.
TEST_F(DetailsSavesTest, RowsReadAfterAnotherProgramRemovedItemsShowEachStoredItemOnce) {
    for (bool raisesCounter : {true, false}) {
        SCOPED_TRACE(raisesCounter ? "cfgid raised" : "cfgid kept");
        SetUp();
        StoreNumberedItems(300);
        std::vector<std::wstring> expected;
        for (int i = 0; i < 290; ++i) expected.push_back(L"I" + std::to_wstring(i));
        std::vector<std::wstring> first, shown;
        Run([&](HWND dialog) {
            for (int row = 0; row < 5; ++row) first.push_back(RowText(dialog, row));
            for (int slot = 290; slot < 300; ++slot)
                other_program::DeletesKey(std::wstring(kSettingsKey) + L"\\default\\" +
                                          std::to_wstring(slot));
            OtherProgramStores(L"default", L"cnt", L"290", true);
            if (raisesCounter) OtherProgramRaisesCounter();
            for (int row = 0; row < RowCount(dialog); ++row) {
                ListView_EnsureVisible(List(dialog), row, FALSE);
                UpdateWindow(List(dialog));
                shown.push_back(RowText(dialog, row));
            }
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(std::vector<std::wstring>(expected.begin(), expected.begin() + 5), first);
        EXPECT_EQ(expected, shown);
    }
}

// Another program holds the change counter's lock past the 2 s a raise waits for it. A change
// stored from the details, by a command or by a dialog opened from them, stays stored, "cfgid"
// stays, and the user is told that the home screen may not show it yet. Before, the raise's
// failure was dropped without a word.
TEST_F(DetailsSavesTest, AChangeWhoseCounterCannotBeRaisedIsStoredAndTold) {
    const auto isDialogOf = [](HWND dialog, int control) {
        return GetDlgItem(dialog, control) != nullptr;
    };
    struct Case {
        const char* what;
        int row;     // chosen in the details
        int button;  // pressed there
        std::function<void(HWND)> inNested;  // the dialog the button opened, which it closes
        std::function<bool()> stored;
    } cases[] = {
        {"Delete", 1, IDC_DETAILS_DELETE, nullptr,
         [] { return StoredTitles() == L"A C D E"; }},
        {"Edit item", 0, IDC_DETAILS_EDIT,
         [](HWND edit) {
             SetDlgItemTextW(edit, IDC_EDIT_NAME, L"Alpha");
             PostMessageW(edit, WM_COMMAND, IDOK, 0);
         },
         [] { return StoredTitles() == L"Alpha B C D E"; }},
        {"a row's settings", 2, IDC_DETAILS_EDIT,
         [](HWND rowSettings) {
             SetDlgItemTextW(rowSettings, IDC_ROW_GAPX, L"9");
             PostMessageW(rowSettings, WM_COMMAND, IDOK, 0);
         },
         [] { return Setting(L"row1-GapX") == 9; }},
        {"Options", 0, IDC_DETAILS_OPTIONS,
         [&](HWND options) {
             const bool animated = IsDlgButtonChecked(options, IDC_OPT_ANIMATION) == BST_CHECKED;
             CheckDlgButton(options, IDC_OPT_ANIMATION, animated ? BST_UNCHECKED : BST_CHECKED);
             PostMessageW(options, WM_COMMAND, IDOK, 0);
         },
         [] { return Setting(L"Animation") != 0xDEADBEEF; }},
        {"Add item, Battery ticked", 0, IDC_DETAILS_ADD,
         [](HWND picker) {
             HWND list = GetDlgItem(picker, IDC_PICKER_LIST);
             LVFINDINFOW find = {};
             find.flags = LVFI_STRING;
             find.psz = L"Battery";
             const int row = ListView_FindItem(list, -1, &find);
             ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED,
                                   LVIS_SELECTED | LVIS_FOCUSED);
             NMLVKEYDOWN enter = {};
             enter.hdr = {list, IDC_PICKER_LIST, LVN_KEYDOWN};
             enter.wVKey = VK_RETURN;
             SendMessageW(picker, WM_NOTIFY, IDC_PICKER_LIST, reinterpret_cast<LPARAM>(&enter));
             PostMessageW(picker, WM_COMMAND, IDCANCEL, 0);
         },
         [] { return StoredTitles() == L"A Battery B C D E"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        AnswerMessageBoxes(IDYES);
        boxes.clear();
        const DWORD counter = Setting(L"cfgid", 0);
        {
            CounterLockHeld lock;
            ASSERT_TRUE(lock.held());
            HWND details = nullptr;
            Run([&](HWND dialog) {
                if (details) return c.inNested(dialog);
                details = dialog;
                EXPECT_TRUE(isDialogOf(dialog, IDC_DETAILS_LIST));
                SelectRow(dialog, c.row);
                Click(dialog, c.button);
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            });
        }
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(counter, Setting(L"cfgid", 0));
        int told = 0;
        for (const ShownBox& box : boxes)
            if (box.text.rfind(L"The change is stored, but the home screen may not show it yet.\n",
                               0) == 0)
                ++told;
        EXPECT_EQ(1, told) << boxes.size() << " message boxes";
    }
}

// Gives everyone `rights` (a security descriptor's rights, "KR" read, "KA" all) on the key at
// `path` of HKEY_CURRENT_USER; false when the key or its access list cannot be set.
bool AllowOnly(const std::wstring& path, const wchar_t* rights) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, WRITE_DAC | READ_CONTROL, &key) !=
        ERROR_SUCCESS)
        return false;
    raii::UniqueHKey owned(key);
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring text = std::wstring(L"D:(A;;") + rights + L";;;WD)";
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return false;
    const LONG status = RegSetKeySecurity(key, DACL_SECURITY_INFORMATION, descriptor);
    LocalFree(descriptor);
    return status == ERROR_SUCCESS;
}

// A slot that cannot be written (its key lets the user only read it) ends a Delete before the
// list shrinks: the failure reaches the dialog, which shows what is stored, one item twice
// rather than one lost.
TEST_F(DetailsSavesTest, ADeleteThatCannotWriteASlotLosesNoItem) {
    const std::wstring slot3 = std::wstring(kSettingsKey) + L"\\default\\3";
    ASSERT_TRUE(AllowOnly(slot3, L"KR"));
    AnswerMessageBoxes(IDOK);
    std::wstring shown;
    Run([&](HWND dialog) {
        SelectRow(dialog, 0);  // A
        Click(dialog, IDC_DETAILS_DELETE);
        shown = ShownRows(dialog);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_TRUE(AllowOnly(slot3, L"KA"));
    EXPECT_EQ(L"B C D D E", StoredTitles()) << "E is kept";
    EXPECT_EQ(L"B C | D D E", shown);
    // The user is told, with the system's reason.
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Movarin Launcher", boxes[0].caption);
    EXPECT_EQ(0u, boxes[0].text.find(L"The change could not be stored in full; the list shows "
                                     L"the items as they are stored now.\n"))
        << testing::PrintToString(boxes[0].text);
    EXPECT_GT(boxes[0].text.size(), boxes[0].text.find(L'\n') + 1) << "a reason follows";
}

// Another program takes the last twenty of 200 items out, raising "cfgid" or not, while the
// row of item 195 is chosen: a command on it changes nothing and opens nothing, the user is
// told why, and the list shows the 180 items stored with no row chosen. Before, the command
// went to the neighbour that took the row's place: Delete took out I179, Up moved it.
TEST_F(DetailsSavesTest, ACommandOnAnItemAnotherProgramRemovedChangesNothing) {
    struct Case {
        const char* what;
        int button;
        bool raisesCounter;
    } cases[] = {
        {"Delete", IDC_DETAILS_DELETE, true},
        {"Move Up", IDC_DETAILS_UP, false},
        {"Move Down", IDC_DETAILS_DOWN, true},
        {"Edit", IDC_DETAILS_EDIT, false},
        {"Add item", IDC_DETAILS_ADD, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::wstring titles = StoreNumberedItems(200);
        const std::wstring kept = titles.substr(0, titles.find(L"I180 ") - 1);
        AnswerMessageBoxes(IDOK);
        boxes.clear();
        int dialogs = 0, rows = 0, selected = 0;
        Run([&](HWND dialog) {
            if (++dialogs > 1) return (void)PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            SelectRow(dialog, 195);
            OtherProgramStores(L"default", L"cnt", L"180", true);
            if (c.raisesCounter) OtherProgramRaisesCounter();
            Click(dialog, c.button);
            rows = RowCount(dialog);
            selected = SelectedRow(dialog);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(1, dialogs) << "no other dialog opened";
        EXPECT_EQ(kept, StoredTitles());
        EXPECT_EQ(180, rows);
        EXPECT_EQ(-1, selected);
        ASSERT_EQ(1u, boxes.size());
        EXPECT_EQ(L"The chosen item is no longer in the list: another program changed it. "
                  L"Nothing was done; the list now shows the items as they are stored.",
                  boxes[0].text);
    }
}

// A delete or a move near the end of the list writes the few slots it changed: the registry
// calls it makes do not grow with the items before it.
TEST_F(DetailsSavesTest, ACommandWritesWhatItChangedNotTheWholeList) {
    struct Command {
        const char* what;
        int id;
        int fromEnd;  // the row chosen, counted back from the last
    } commands[] = {
        {"delete", IDC_DETAILS_DELETE, 3},
        {"move up", IDC_DETAILS_UP, 2},
        {"move down", IDC_DETAILS_DOWN, 2},
    };
    for (const Command& command : commands) {
        SCOPED_TRACE(command.what);
        long calls[2] = {};
        const int sizes[2] = {100, 1000};
        for (int s = 0; s < 2; ++s) {
            StoreNumberedItems(sizes[s]);
            Run([&](HWND dialog) {
                SelectRow(dialog, sizes[s] - 1 - command.fromEnd);
                RegistryCallCount count;
                ASSERT_TRUE(count.Watching());
                Click(dialog, command.id);
                calls[s] = count.Count();
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            });
        }
        EXPECT_LT(calls[1], calls[0] + 20) << calls[0] << " calls at 100 items, " << calls[1]
                                           << " at 1000";
    }
}

}  // namespace
