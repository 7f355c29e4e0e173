// The dialer's details dialog run modally and driven by messages, with the stored list checked
// after each way of closing it.
#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <algorithm>

#include "details_dialog.h"
#include "dialer_dialog_ids.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_keys.h"
#include "dialog_snapshot.h"
#include "contact_chooser.h"
#include "current_folder.h"
#include "shell.h"
#include "file_bytes.h"
#include "screen/file_dialog.h"
#include "held_button_repeat.h"
#include "import_patch.h"
#include "list_refill_watch.h"
#include "machine_folder.h"
#include "memory_dib.h"
#include "colour_tables.h"
#include "other_program.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "settings_dialogs_res.h"
#include "settings_file.h"
#include "speed_dial_row.h"
#include "stored_list.h"
#include "test_hooks/test_seams.h"

namespace {

HWND List(HWND dialog) { return GetDlgItem(dialog, IDC_DIALER_LIST); }
int RowCount(HWND dialog) { return int(ListView_GetItemCount(List(dialog))); }
int SelectedRow(HWND dialog) { return int(ListView_GetNextItem(List(dialog), -1, LVNI_SELECTED)); }

// The first list row showing `text` (an empty text: a separator), or -1.
int RowShowing(HWND dialog, const std::wstring& text) {
    for (int row = 0; row < RowCount(dialog); ++row) {
        wchar_t shown[256] = {};
        ListView_GetItemText(List(dialog), row, 0, shown, 256);
        if (text == shown) return row;
    }
    return -1;
}

// A stored text, or a stored number as its digits.
std::wstring StoredText(const wchar_t* name) {
    DWORD type = 0;
    std::vector<BYTE> data;
    if (!testreg::ReadRaw(HKEY_CURRENT_USER, L"Software\\Movarin\\Dialer", name, &type, &data))
        return L"<missing>";
    if (type == REG_DWORD && data.size() == sizeof(DWORD))
        return std::to_wstring(*reinterpret_cast<const DWORD*>(data.data()));
    return testreg::ReadString(HKEY_CURRENT_USER, L"Software\\Movarin\\Dialer", name);
}

void SelectRow(HWND dialog, int row) {
    HWND list = List(dialog);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// While it lives, this program's registry writes are refused, as a locked or full store
// refuses them.
class RefusedWrites {
public:
    RefusedWrites()
        : original_(GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegSetValueExW")),
          patched_(original_ ? PatchImports(reinterpret_cast<void*>(original_),
                                            reinterpret_cast<void*>(&Refuse))
                             : 0) {}
    ~RefusedWrites() {
        if (patched_)
            PatchImports(reinterpret_cast<void*>(&Refuse), reinterpret_cast<void*>(original_));
    }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;
    bool Active() const { return patched_ > 0; }

private:
    static LONG WINAPI Refuse(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD) {
        return ERROR_ACCESS_DENIED;
    }
    FARPROC original_;
    int patched_;
};

class DetailsDialogTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
    }
    // The list as another run stored it, loaded as DoDetails loads it.
    void Store(int contacts, DWORD lines = 1) {
        StoreList(NumberedContacts(contacts));
        SetOption(L"Lines", lines);
        grid_->Load();
    }
    void TearDown() override {
        seams::SetFileDialogHook(nullptr);
        DialerTest::TearDown();
    }
    INT_PTR Run(std::function<void(HWND)> whileOpen) {
        CMovarinDialerOptionsDlg dialog(*grid_);
        return RunModal(dialog, std::move(whileOpen));
    }
    // The file dialog picks `name` in the temporary folder, which is removed first; its path.
    std::wstring PickFile(const wchar_t* name) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        const std::wstring file = std::wstring(temp) + name;
        DeleteFileW(file.c_str());
        seams::SetFileDialogHook([file](OPENFILENAMEW& record, bool) {
            wcsncpy(record.lpstrFile, file.c_str(), record.nMaxFile);
            return TRUE;
        });
        return file;
    }
    // Message boxes take `answers` in turn, then `rest`; `shown_` gets their texts.
    void AnswerBoxes(std::vector<int> answers, int rest = IDCANCEL) {
        answers_ = std::move(answers);
        seams::SetMessageBoxHook([this, rest](HWND, const wchar_t* text, const wchar_t*, UINT) {
            shown_.push_back(text);
            if (answers_.empty()) return rest;
            const int answer = answers_.front();
            answers_.erase(answers_.begin());
            return answer;
        });
    }

    std::vector<int> answers_;
    std::vector<std::wstring> shown_;
    std::vector<std::wstring> GridNames() {
        std::vector<std::wstring> names;
        for (int i = 0; i < grid_->EntryCount(); ++i)
            names.push_back(grid_->EntryAt(i)->IsRowBreak() ? L"|" : grid_->EntryAt(i)->GetName());
        return names;
    }
};

TEST_F(DetailsDialogTest, ASeparatorEndsTheListAndDeletingItLosesNoEntry) {
    Store(3);
    const DWORD counter = Option(L"cfgid", 0);
    HWND shown = nullptr;
    const INT_PTR result = Run([&](HWND dialog) {
        shown = dialog;
        EXPECT_EQ(L"Movarin Dialer", TextOf(dialog));
        EXPECT_EQ(4, RowCount(dialog)) << "three entries and the row's separator";
        EXPECT_EQ(DWORD(HandleToLong(dialog)), Option(L"DialerOptionsLastHWnd"));
        EXPECT_NE(0u, Option(L"DialerOptionsLastTimer", 0));
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_details_dialog"));
        SelectRow(dialog, 3);
        Click(dialog, IDC_DIALER_DELETE);
        EXPECT_EQ(3, RowCount(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    EXPECT_EQ((std::vector<std::wstring>{L"Contact 1", L"Contact 2", L"Contact 3"}), StoredNames());
    EXPECT_EQ(1u, Option(L"Lines"));
    EXPECT_GT(Option(L"cfgid", 0), counter);
    EXPECT_FALSE(IsWindow(shown));
    EXPECT_EQ(0u, Option(L"DialerOptionsLastHWnd"));
    EXPECT_EQ(0u, Option(L"DialerOptionsLastTimer"));
}

// A row's square shows the entry's look; its name stands beside it. On a dense screen the
// square passes the width from which a cell starts its name, but cannot hold a line of it.
TEST_F(DetailsDialogTest, ARowsSquareShowsNoPieceOfTheName) {
    Store(2);
    Run([&](HWND dialog) {
        HWND list = List(dialog);
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        RECT client = {};
        GetClientRect(list, &client);
        MemoryDib shown(client.right, client.bottom);
        {
            raii::WindowDC source(list);
            BitBlt(shown.dc(), 0, 0, client.right, client.bottom, source.get(), 0, 0, SRCCOPY);
        }
        for (int row = 0; row < 2; ++row) {
            const ContactEntry* entry = grid_->EntryAt(row);
            const int figure = entry->GetFigure();
            const COLORREF name = FigureColour(figure == kPictureFigure ? 0 : figure);
            RECT rect = {};
            ListView_GetItemRect(list, row, &rect, LVIR_BOUNDS);
            int inked = 0;
            const int bottom = std::min<int>(rect.bottom, client.bottom);
            const int side = std::min<int>(rect.bottom - rect.top, client.right);
            for (int y = std::max<int>(rect.top, 0); y < bottom; ++y)
                for (int x = 0; x < side; ++x)
                    if (shown.At(x, y) == name) ++inked;
            EXPECT_EQ(0, inked) << "row " << row << " of " << rect.bottom - rect.top << " pixels";
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

// Deleting a separator moves the others when the rows are built again: each command still acts
// on the row the user chose, never on whatever entry comes to stand at that position.
TEST_F(DetailsDialogTest, ACommandActsOnTheChosenRowAfterASeparatorWent) {
    struct Case {
        const char* name;
        int command;
        const wchar_t* chosen;  // the chosen row's text; L"" the first separator left
        int field;              // a field of the dialog the command opens (0: none), which
        const wchar_t* shows;   // shows this and is then changed to
        const wchar_t* typed;
        const wchar_t* value;   // the value that stores the change
        std::vector<std::wstring> names;  // the stored list after closing
    };
    const std::vector<std::wstring> unchanged = {L"Contact 1", L"Contact 2", L"Contact 3",
                                                 L"Contact 4", L"Contact 5"};
    const Case cases[] = {
        {"edit phones", IDM_DIALER_EDIT_PHONES, L"Contact 4", IDC_PHONES_TITLE, L"Contact 4",
         L"Chosen", L"ContactTitle_3", unchanged},
        {"edit photo", IDM_DIALER_EDIT_PHOTO, L"Contact 4", IDC_SHOW_TEXT, L"Contact 4",
         L"Chosen", L"ContactTitle_3", unchanged},
        // The row settings of the row the separator ends, the first of two now.
        {"edit a separator", IDM_DIALER_EDIT_PHONES, L"", IDC_ROW_ICONSIZE, L"40", L"44",
         L"row1-IconSize", unchanged},
        {"add contact", IDM_DIALER_ADD_CONTACT, L"Contact 4", 0, nullptr, nullptr, nullptr,
         {L"Contact 1", L"Contact 2", L"Contact 3", L"Contact 4", L"Ann Lee", L"Contact 5"}},
        {"add options", IDM_DIALER_ADD_OPTIONS, L"Contact 4", 0, nullptr, nullptr, nullptr,
         {L"Contact 1", L"Contact 2", L"Contact 3", L"Contact 4", L"Options", L"Contact 5"}},
    };
    SetChooseContactHook([](CHOOSECONTACT* record) {
        record->oidContactID = 42;
        record->bstrContactName = SysAllocString(L"Ann Lee");
        record->bstrPropertyValueSelected = SysAllocString(L"+1 555 0142");
        return S_OK;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows of 2, 2 and 1, each row with a cell size of its own.
        DeleteOption(L"ContactTitle_3");
        Store(5, 3);
        SetOption(L"LineBreak0", 2);
        SetOption(L"LineBreak1", 2);
        for (int row = 1; row <= 3; ++row)
            SetOption((L"row" + std::to_wstring(row) + L"-IconSize").c_str(), 30 + 10 * row);
        grid_->Load();
        std::wstring shown;
        HWND details = nullptr;
        Run([&](HWND dialog) {
            if (details) {  // the dialog the command opened
                shown = ItemText(dialog, c.field);
                SetDlgItemTextW(dialog, c.field, c.typed);
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return;
            }
            details = dialog;
            EXPECT_EQ(8, RowCount(dialog));
            SelectRow(dialog, 2);  // the first separator
            Click(dialog, IDC_DIALER_DELETE);
            const int chosen = RowShowing(dialog, c.chosen);
            EXPECT_LE(0, chosen);
            if (chosen >= 0) {
                SelectRow(dialog, chosen);
                Command(dialog, c.command);
            }
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(c.names, StoredNames());
        EXPECT_EQ(2u, Option(L"Lines"));
        if (!c.field) continue;
        EXPECT_EQ(c.shows, shown);
        EXPECT_EQ(c.typed, StoredText(c.value));
    }
    SetChooseContactHook({});
}

// The options reached through the phone numbers dialog change "Lines" under the list's
// separators: closing the details keeps the count chosen there.
TEST_F(DetailsDialogTest, LinesChosenInsideTheNumbersDialogStay) {
    Store(5, 2);
    int shown = 0;
    Run([&](HWND dialog) {
        switch (++shown) {
        case 1:  // the details
            SelectRow(dialog, 0);
            Command(dialog, IDM_DIALER_EDIT_PHONES);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            break;
        case 2:  // the phone numbers dialog: its menu's Options
            Command(dialog, IDM_DIALER_OPTIONS);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            break;
        default:  // the options: three lines
            SendDlgItemMessageW(dialog, IDC_OPTD_LINES, LB_SETCURSEL, 3, 0);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            break;
        }
    });
    EXPECT_EQ(3, shown);
    EXPECT_EQ(3u, Option(L"Lines"));
    // Three rows as the list showed them after the options: 1, 2 and 2 entries (the even rows
    // of the new count, which need no stored breaks).
    grid_->Load();
    ASSERT_EQ(3, grid_->RowListSize());
    EXPECT_EQ(1, grid_->RowAt(0)->Count());
    EXPECT_EQ(2, grid_->RowAt(1)->Count());
    EXPECT_EQ(2, grid_->RowAt(2)->Count());
    EXPECT_EQ(5u, Option(L"ContactNumber"));
}

// "Lines" changed in a dialog that a command opened (Options; Edit phones, Menu, Options)
// lays the list's separators out anew: the entry chosen before stays the chosen one, and the
// next command acts on it.
TEST_F(DetailsDialogTest, AfterANestedDialogChangesTheRowsTheChosenEntryStaysChosen) {
    const struct {
        const char* name;
        int command;       // the details' command that leads to the options
        bool throughPhones;
    } paths[] = {{"options", IDM_DIALER_OPTIONS, false},
                 {"edit phones, menu, options", IDM_DIALER_EDIT_PHONES, true}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        // Two rows of two: Contact 1, Contact 2, separator, Contact 3, Contact 4, separator.
        Store(4, 2);
        SetOption(L"LineBreak0", 2);
        grid_->Load();
        std::wstring chosenAfter;
        int nextDialogsPhoneField = -1;
        std::wstring nextDialogShows;
        int shown = 0;
        Run([&](HWND dialog) {
            const int nth = ++shown;
            if (nth == 1) {  // the details
                SelectRow(dialog, 4);  // Contact 4
                Command(dialog, path.command);
                const int row = SelectedRow(dialog);
                wchar_t text[64] = {};
                ListView_GetItemText(List(dialog), row, 0, text, 64);
                chosenAfter = text;
                Command(dialog, IDM_DIALER_EDIT_PHONES);
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            // (The options' Lines list has the id of the phone numbers' SMS field.)
            const bool options = GetDlgItem(dialog, IDC_OPTD_ROW1) != nullptr;
            if (options) {  // one row
                SendDlgItemMessageW(dialog, IDC_OPTD_LINES, LB_SETCURSEL, 1, 0);
            } else if (path.throughPhones && nth == 2) {
                Command(dialog, IDM_DIALER_OPTIONS);
            } else {  // what Edit phones opened after the options
                nextDialogsPhoneField = GetDlgItem(dialog, IDC_PHONES_PHONE) != nullptr;
                nextDialogShows = ItemText(dialog, IDC_PHONES_TITLE);
            }
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(1u, Option(L"Lines"));
        // Before: the list chose the row at the old position, now the separator.
        EXPECT_EQ(L"Contact 4", chosenAfter);
        EXPECT_EQ(1, nextDialogsPhoneField) << "the phone numbers, not the row settings";
        EXPECT_EQ(L"Contact 4", nextDialogShows);
    }
}

// A count that is not a number in an imported file: the import takes the entries and the list
// shows them. Before: the load after the import read no count, added "Options" and saved,
// which deleted the imported entries.
TEST_F(DetailsDialogTest, AnImportedCountThatIsNoNumberLosesNoEntry) {
    Store(1);
    std::wstring text = L"Movarin Software Registry 1.0\r\n"
                        L"[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]\r\n"
                        L"\"ContactNumber\"=\"3\"\r\n";
    for (int i = 0; i < 3; ++i) {
        const std::wstring n = std::to_wstring(i);
        text += L"\"ContactID_" + n + L"\"=dword:0000000" + std::to_wstring(5 + i) + L"\r\n" +
                L"\"ContactName_" + n + L"\"=\"Imported " + n + L"\"\r\n";
    }
    const std::wstring file = PickFile(L"dialer-text-count.cbx");
    ASSERT_TRUE(WriteUnicodeFile(file, text));
    AnswerBoxes({IDNO, IDOK});
    int rows = 0;
    Run([&](HWND dialog) {
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        rows = RowCount(dialog);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    ASSERT_EQ(2u, shown_.size());
    EXPECT_EQ(L"Import completed successful.", shown_[1]);
    EXPECT_EQ(4, rows) << "three entries and their row's separator";
    EXPECT_EQ((std::vector<std::wstring>{L"Imported 0", L"Imported 1", L"Imported 2"}),
              StoredNames());
}

// Entries stored past the count were never read: deleting one of the list's entries deletes
// it and nothing of those.
TEST_F(DetailsDialogTest, ADeleteKeepsEntriesStoredPastTheCount) {
    StoreList(NumberedContacts(5), 3);
    grid_->Load();
    Run([&](HWND dialog) {
        SelectRow(dialog, 2);  // Contact 3
        Click(dialog, IDC_DIALER_DELETE);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"Contact 1", L"Contact 2"}), StoredNames());
    EXPECT_EQ(L"<missing>", StoredText(L"ContactName_2")) << "read, and deleted with its entry";
    // Before: the save deleted every entry it found past its own.
    EXPECT_EQ(L"Contact 4", StoredText(L"ContactName_3"));
    EXPECT_EQ(L"Contact 5", StoredText(L"ContactName_4"));
}

// A command fills the list of 300 entries again at about the cost of inserting its rows with
// the list's drawing off, measured on the same list in the same run. Before: every row
// inserted redrew the list, some 10 seconds for 300.
TEST_F(DetailsDialogTest, ALongListIsFilledAgainAtTheCostOfItsRows) {
    Store(300);
    double floor = 1e12, refill = 1e12;
    int rows = 0, shownAfter = 0;
    Run([&](HWND dialog) {
        if (!GetDlgItem(dialog, IDC_DIALER_LIST)) {  // the display-as dialog of Edit photo
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        HWND list = List(dialog);
        for (int round = 0; round < 3; ++round)
            floor = std::min(floor, InsertRowsWithoutDrawing(list, 301));
        ListRefillWatch watch(list);
        for (int round = 0; round < 2; ++round) {
            SelectRow(dialog, 0);
            watch.Reset();
            Command(dialog, IDM_DIALER_EDIT_PHOTO);
            ASSERT_TRUE(watch.Seen());
            refill = std::min(refill, watch.Microseconds());
            rows = watch.Rows();
        }
        shownAfter = RowCount(dialog);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(301, rows) << "every entry and the separator";
    EXPECT_EQ(301, shownAfter);
    EXPECT_LT(refill, 5 * floor) << refill << " us against a floor of " << floor << " us";
}

TEST_F(DetailsDialogTest, AHeldMoveDownRepeatsFromTheEleventhTick) {
    Store(4);
    Run([&](HWND dialog) {
        SelectRow(dialog, 0);
        HWND down = GetDlgItem(dialog, IDC_DIALER_DOWN);
        SetCapture(down);
        for (int tick = 1; tick <= 10; ++tick)
            SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(0)->GetName()) << "held for ten ticks only";
        SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(1)->GetName());
        SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(2)->GetName());
        EXPECT_EQ(2, SelectedRow(dialog));
        ReleaseCapture();
        SendMessageW(dialog, WM_TIMER, HeldButtonRepeat::kTimerId, 0);
        EXPECT_EQ(L"Contact 1", grid_->EntryAt(2)->GetName()) << "released: no more repeats";
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"Contact 2", L"Contact 3", L"Contact 1", L"Contact 4"}),
              StoredNames());
}

TEST_F(DetailsDialogTest, TheActionKeyOnSmartphoneRunsOnlyAFocusedButton) {
    SetPlatform(L"Smartphone");
    Store(2);
    int nested = 0;
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (details) {  // the options dialog, from the Options button
            ++nested;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        details = dialog;
        SetFocus(List(dialog));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(IsWindowVisible(dialog)) << "the focus in the list: nothing happens";
        EXPECT_EQ(0, nested);
        SetFocus(GetDlgItem(dialog, IDC_DIALER_OPTIONS));
        SendMessageW(dialog, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(1, nested);
        EXPECT_TRUE(IsWindowVisible(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(1, nested);
}

// The action key on a highlighted row of a Smartphone runs the row's action: an entry's phone
// numbers, a separator's row settings. The key goes through the dialog manager, as a key press
// does. Before: the dialog manager turned it into OK, which runs only a focused button, so
// nothing happened.
TEST_F(DetailsDialogTest, TheActionKeyOnARowRunsItsAction) {
    SetPlatform(L"Smartphone");
    const RowAction cases[] = {{"an entry", 1, IDC_PHONES_PHONE},
                               {"the separator", 2, IDC_ROW_ALIGN}};
    for (const RowAction& c : cases) {
        SCOPED_TRACE(c.what);
        Store(2);
        std::vector<bool> opened;
        Run(EnterOnListRow(IDC_DIALER_LIST, c.row, c.control, &opened));
        EXPECT_EQ(std::vector<bool>{true}, opened);
    }
}

// A Delete stored on closing while the store refuses writes: the user is told that the change
// was not stored, and why. Before: the save's failures were dropped, and the dialog closed as
// if the change were stored.
TEST_F(DetailsDialogTest, AChangeTheStoreRefusesIsToldToTheUser) {
    Store(3);
    AnswerBoxes({}, IDOK);
    Run([&](HWND dialog) {
        SelectRow(dialog, 0);
        Click(dialog, IDC_DIALER_DELETE);
        RefusedWrites refused;
        ASSERT_TRUE(refused.Active());
        SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(1u, shown_.size());
    const std::wstring told = L"The change could not be stored. ";
    EXPECT_EQ(0u, shown_[0].find(told)) << shown_[0];
    EXPECT_LT(told.size(), shown_[0].size()) << "with the reason";
}

// The display-as dialog saves the grid while the details list holds its separators: only the
// real entries reach the registry, numbered as the panel shows them.
TEST_F(DetailsDialogTest, ALookChangedFromTheListStoresOnlyTheEntries) {
    Store(4, 2);
    SetOption(L"LineBreak0", 2);
    grid_->Load();
    std::vector<std::wstring> namesWhileOpen;
    DWORD fillWhileOpen = 0, countWhileOpen = 0;
    HWND details = nullptr;
    Run([&](HWND dialog) {
        if (details) {  // the display-as dialog
            Click(dialog, IDC_SHOW_FILL);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        details = dialog;
        ASSERT_EQ(6, RowCount(dialog)) << "two rows of two, each with its separator";
        SelectRow(dialog, 3);  // Contact 3, first of the second row
        Command(dialog, IDM_DIALER_EDIT_PHOTO);
        namesWhileOpen = StoredNames();
        countWhileOpen = Option(L"ContactNumber");
        fillWhileOpen = Option(L"ContactFillColor_2");
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(4u, countWhileOpen);
    EXPECT_EQ((std::vector<std::wstring>{L"Contact 1", L"Contact 2", L"Contact 3", L"Contact 4"}),
              namesWhileOpen);
    EXPECT_EQ(1u, fillWhileOpen) << "the look of the entry chosen";
    EXPECT_EQ(2u, Option(L"LineBreak0"));
}

TEST_F(DetailsDialogTest, TheDesktopEntryNeedsAProductName) {
    Store(1);
    for (const wchar_t* product : {L"", L"Movarin Suite"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(product)));
        SetInstallValue(L"ProductName", product);
        Run([&](HWND dialog) {
            EXPECT_EQ(*product ? product : L"<absent>",
                      MenuCommandText(dialog, IDM_DIALER_DETAILS_MENU, IDM_DIALER_DESKTOP));
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
}

TEST_F(DetailsDialogTest, ExportThenImportRestoresTitlesAndKeepsTheCounterUntilClosing) {
    Store(2);
    const std::wstring awkward[] = {L"Say \"hi\"\r\nsecond line",
                                    L"\u0410\u043d\u043d\u0430 \u041b\u0438"};
    grid_->EntryAt(0)->SetTitle(awkward[0]);
    grid_->EntryAt(1)->SetTitle(awkward[1]);
    grid_->Save();
    const std::wstring file = PickFile(L"dialer-export.cbx");
    AnswerBoxes({IDYES, IDOK, IDNO, IDOK});
    DWORD counterAfterImport = 0, counterBeforeImport = 0;
    Run([&](HWND dialog) {
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        // Another run's titles, and a counter moved on since the file was written.
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_0", L"changed");
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_1", L"changed");
        SetOption(L"cfgid", 500);
        counterBeforeImport = Option(L"cfgid");
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        counterAfterImport = Option(L"cfgid");
        EXPECT_EQ(awkward[0], grid_->EntryAt(0)->GetDisplayText()) << "loaded after the import";
        EXPECT_EQ(3, RowCount(dialog));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(4u, shown_.size());
    EXPECT_EQ(L"Export completed successful.", shown_[1]);
    EXPECT_EQ(L"Import completed successful.", shown_[3]);
    EXPECT_EQ(counterBeforeImport, counterAfterImport) << "the file's \"cfgid\" is not imported";
    EXPECT_EQ(501u, Option(L"cfgid")) << "closing saves and moves it on";
    EXPECT_EQ(awkward[0], testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_0"));
    EXPECT_EQ(awkward[1], testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_1"));
    DeleteFileW(file.c_str());
}

// A settings file cut short in its last text (right after an escaped quote, which closes
// nothing) is refused whole: the import says why, and the entries and settings stay as they
// were.
TEST_F(DetailsDialogTest, AFileCutShortInItsLastTextIsRefusedWhole) {
    Store(1);
    const std::wstring cutLine = L"\"ContactTitle_0\"=text:\"Say \\\"";
    const std::wstring text = L"Movarin Software Registry 1.0\r\n"
                              L"[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]\r\n"
                              L"\"ContactNumber\"=dword:00000002\r\n" + cutLine;
    const std::wstring file = PickFile(L"dialer-cut.cbx");
    ASSERT_TRUE(WriteUnicodeFile(file, text));
    AnswerBoxes({IDNO, IDOK});
    testreg::Tree before, after;
    Run([&](HWND dialog) {
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &before);
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &after);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    EXPECT_EQ(before, after);
    ASSERT_EQ(2u, shown_.size()) << testing::PrintToString(shown_);
    EXPECT_NE(std::wstring::npos,
              shown_[1].find(L"File " + file + L" is cut short: its last line " + cutLine +
                             L" is not whole."))
        << testing::PrintToString(shown_[1]);
}

// What the export writes, the import reads: the unnamed values of a key, as a DWORD and as a
// text, come back from the menu's export and import. A DWORD line that is no hexadecimal
// number refuses the file, with the line and why, and changes nothing.
TEST_F(DetailsDialogTest, ExportAndImportTakeUnnamedValuesAndRefuseADwordOfNoNumber) {
    Store(1);
    const std::wstring sub = std::wstring(kSettingsPath) + L"\\Saved";
    testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"", 5);
    testreg::WriteString(HKEY_CURRENT_USER, sub.c_str(), L"", L"unnamed text");
    const std::wstring file = PickFile(L"dialer-unnamed.cbx");
    AnswerBoxes({IDYES, IDOK, IDNO, IDOK, IDNO, IDOK});
    testreg::Tree before, afterRefusal;
    Run([&](HWND dialog) {
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettingsPath, L"", 6);
        testreg::WriteString(HKEY_CURRENT_USER, sub.c_str(), L"", L"changed");
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        EXPECT_EQ(5u, testreg::ReadDword(HKEY_CURRENT_USER, kSettingsPath, L"", 0));
        EXPECT_EQ(L"unnamed text", testreg::ReadString(HKEY_CURRENT_USER, sub.c_str(), L""));

        ASSERT_TRUE(WriteUnicodeFile(file, L"Movarin Software Registry 1.0\r\n"
                                           L"[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]\r\n"
                                           L"\"Lines\"=dword:00000002\r\n"
                                           L"\"Border\"=dword:zzzzzzzz\r\n"));
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &before);
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &afterRefusal);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    ASSERT_EQ(6u, shown_.size()) << testing::PrintToString(shown_);
    EXPECT_EQ(L"Export completed successful.", shown_[1]);
    EXPECT_EQ(L"Import completed successful.", shown_[3]);
    EXPECT_NE(std::wstring::npos,
              shown_[5].find(L"File " + file +
                             L" is refused at the line \"Border\"=dword:zzzzzzzz: no value of a "
                             L"known form."))
        << testing::PrintToString(shown_[5]);
    EXPECT_EQ(before, afterRefusal);
}

// A long name imported reads back whole: the list shows it and closing the dialog stores it
// as it came.
TEST_F(DetailsDialogTest, AnImportedNameOfThousandsOfCharactersStaysWhole) {
    Store(1);
    const std::wstring name = L"Ann " + std::wstring(6000, L'n');
    const std::wstring text = L"Movarin Software Registry 1.0\r\n"
                              L"[HKEY_CURRENT_USER\\Software\\Movarin\\Dialer]\r\n"
                              L"\"ContactNumber\"=dword:00000001\r\n"
                              L"\"ContactID_0\"=dword:00000005\r\n"
                              L"\"ContactName_0\"=\"" + name + L"\"\r\n"
                              L"\"ContactPhone_0\"=\"+1 555 0100\"\r\n";
    const std::wstring file = PickFile(L"dialer-long-name.cbx");
    ASSERT_TRUE(WriteUnicodeFile(file, text));
    AnswerBoxes({IDNO, IDOK});
    std::wstring shown;
    Run([&](HWND dialog) {
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        shown = grid_->EntryAt(0)->GetName();
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    // Before: the name read back empty, and closing stored the empty name.
    EXPECT_EQ(name.size(), shown.size());
    const std::wstring stored =
        testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactName_0");
    EXPECT_EQ(name.size(), stored.size());
    EXPECT_TRUE(name == stored);
}

// The system's file dialog of this thread that is showing, or null.
HWND ShownFileDialog() {
    HWND found = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM param) {
            wchar_t title[32] = {};
            GetWindowTextW(window, title, 32);
            if (!IsWindowVisible(window) || wcscmp(title, L"Save as") != 0) return TRUE;
            *reinterpret_cast<HWND*>(param) = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// What the export's file dialog showed, looked at from a timer of its modal loop: as it opens,
// then in the folder above, which its name field and Save key took it to.
struct FileDialogSeen {
    int looks = 0;
    std::wstring folders[2];
    testing::AssertionResult fills[2] = {testing::AssertionFailure() << "not shown",
                                         testing::AssertionFailure() << "not shown"};
};
FileDialogSeen* gFileDialogSeen = nullptr;

void CALLBACK LookAtFileDialog(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = ShownFileDialog();
    FileDialogSeen* seen = gFileDialogSeen;
    if (!dialog || !seen) return;
    const int look = seen->looks++;
    wchar_t folder[MAX_PATH] = {};
    GetDlgItemTextW(dialog, cmb2, folder, MAX_PATH);
    seen->folders[look] = folder;
    seen->fills[look] = FillsPhoneScreen(dialog);
    if (look == 0) {
        SaveDialogSnapshot(dialog, L"dialer_file_dialog");
        SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(L".."));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return;
    }
    KillTimer(nullptr, timer);
    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

// The export's file dialog is the system's, and like every full-screen dialog it takes the
// phone's screen, its controls inside it, also in the next folder it opens.
TEST_F(DetailsDialogTest, TheFileDialogTakesThePhonesScreen) {
    Store(2);
    AnswerBoxes({IDYES}, IDOK);
    FileDialogSeen seen;
    gFileDialogSeen = &seen;
    const UINT_PTR timer = SetTimer(nullptr, 0, 300, &LookAtFileDialog);
    Run([&](HWND dialog) {
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);  // export
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    KillTimer(nullptr, timer);
    gFileDialogSeen = nullptr;
    ASSERT_EQ(2, seen.looks);
    EXPECT_TRUE(seen.fills[0]);
    EXPECT_NE(seen.folders[0], seen.folders[1]) << "the name field's \"..\" opens the folder above";
    EXPECT_TRUE(seen.fills[1]) << "in " << testing::PrintToString(seen.folders[1]);
}

// The folder the export's file dialog opened in, looked at from a timer of its modal loop; the
// dialog then saves under the name given, and is cancelled should it show again.
struct SaveInFileDialog {
    const wchar_t* name;
    int looks = 0;
    std::wstring folder;
};
SaveInFileDialog* gSaveInFileDialog = nullptr;

void CALLBACK SaveFromFileDialog(HWND, UINT, UINT_PTR, DWORD) {
    HWND dialog = ShownFileDialog();
    SaveInFileDialog* save = gSaveInFileDialog;
    if (!dialog || !save) return;
    if (save->looks++ > 0) {
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
    }
    wchar_t folder[MAX_PATH] = {};
    SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    save->folder = folder;
    SendMessageW(dialog, CDM_SETCONTROLTEXT, cmb13, reinterpret_cast<LPARAM>(save->name));
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
}

// Run from a folder of this machine, as an opener started from a shell is, the export's file
// dialog still opens in the device's "My Documents", as a phone's does, also when the registry
// names that folder outside the device, and a name typed there saves the settings on the phone.
TEST_F(DetailsDialogTest, TheExportOpensInTheDevicesDocuments) {
    // The folder as the shell keeps it, and the copy it makes of it.
    const wchar_t* const kShellFolders[] = {
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders",
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"};
    const auto setPersonal = [&](const std::wstring& folder) {
        for (const wchar_t* key : kShellFolders)
            testreg::WriteString(HKEY_CURRENT_USER, key, L"Personal", folder);
    };
    const std::wstring personal =
        testreg::ReadString(HKEY_CURRENT_USER, kShellFolders[0], L"Personal");
    MachineFolder machine;
    ASSERT_TRUE(machine.Ready());
    std::wstring outside = machine.Spellings(L"")[0];
    outside.pop_back();
    wchar_t started[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, started);
    ASSERT_TRUE(RunFromTheProgramsFolder());
    // Outside first: a dialog given no folder it can open opens where the last one was.
    for (const std::wstring& documents : {outside, personal}) {
        SCOPED_TRACE(testing::PrintToString(documents));
        setPersonal(documents);
        const std::wstring saved = L"C:\\My Documents\\dialer settings.cbx";
        DeleteFileW(saved.c_str());
        Store(2);
        shown_.clear();
        AnswerBoxes({IDYES}, IDOK);
        SaveInFileDialog save{L"dialer settings"};
        gSaveInFileDialog = &save;
        const UINT_PTR timer = SetTimer(nullptr, 0, 300, &SaveFromFileDialog);
        Run([&](HWND dialog) {
            Command(dialog, IDM_DIALER_EXPORT_IMPORT);  // export
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        KillTimer(nullptr, timer);
        gSaveInFileDialog = nullptr;
        EXPECT_EQ(1, save.looks);
        EXPECT_EQ(L"C:\\My Documents", save.folder);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(saved.c_str()));
        EXPECT_EQ((std::vector<std::wstring>{L"Click \"Yes\" for export. Click \"No\" for import.",
                                             L"Export completed successful."}),
                  shown_);
        DeleteFileW(saved.c_str());
    }
    SetCurrentDirectoryW(started);
    setPersonal(personal);
}

// A cancelled file dialog is no failure: after the question nothing more is shown.
TEST_F(DetailsDialogTest, CancellingTheFileDialogShowsNothing) {
    Store(2);
    std::vector<bool> prompts;
    seams::SetFileDialogHook([&](OPENFILENAMEW&, bool save) {
        prompts.push_back(save);
        return FALSE;
    });
    AnswerBoxes({IDYES, IDNO}, IDOK);
    Run([&](HWND dialog) {
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);  // export
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);  // import
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<bool>{true, false}), prompts);
    ASSERT_EQ(2u, shown_.size()) << testing::PrintToString(shown_);
    EXPECT_EQ(shown_[0], shown_[1]) << "the export-or-import question only";
    EXPECT_EQ(2u, Option(L"ContactNumber"));
}

// A whole list of 60 entries with every look setting: the key holds the list and no more once
// entries are deleted, and the exported file brings back every value of the key.
TEST_F(DetailsDialogTest, ExportAndImportOfAWholeListKeepEveryValue) {
    struct Look {
        const wchar_t* name;
        DWORD value;
    };
    const Look settings[] = {
        {L"Arrow", 1},      {L"Border", 6},        {L"DoubleClick", 1},  {L"FillColor1", 3},
        {L"FillColor2", 5}, {L"FillSelection", 1}, {L"SoundChoose", 1},  {L"SoundFirst", 1},
        {L"SoundSecond", 1}, {L"TextColor", 4},    {L"TextSize", 14},    {L"ToolTip", 1},
        {L"VibroChoose", 1}, {L"VibroFirst", 1},   {L"VibroSecond", 1},
    };
    for (const Look& look : settings) SetOption(look.name, look.value);
    for (int row = 1; row <= 9; ++row) {
        const std::wstring r = L"row" + std::to_wstring(row);
        SetOption((r + L"-IconSize").c_str(), DWORD(32 + row));
        SetOption((r + L"-GapX").c_str(), DWORD(row));
        SetOption((r + L"-GapY").c_str(), DWORD(row + 1));
        SetOption((r + L"-Align").c_str(), DWORD(row % 3));
    }
    Store(62, 9);
    // Every value of every entry, as a list of the dialer's own holds them.
    for (int i = 0; i < 62; ++i) {
        const std::wstring n = L"_" + std::to_wstring(i);
        for (const wchar_t* stem : {L"ContactFigure", L"ContactFillColor", L"ContactFillType"})
            SetOption((stem + n).c_str(), DWORD(i % 3));
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, (L"ContactImage" + n).c_str(), L"");
        for (const wchar_t* stem :
             {L"ContactPhoneHome", L"ContactPhoneHome2", L"ContactPhoneMobile", L"ContactPhoneWork",
              L"ContactPhoneWork2", L"ContactPhoneCar", L"ContactPhoneCompany"})
            testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, (stem + n).c_str(),
                                 L"+1 555 0" + std::to_wstring(100 + i));
    }
    grid_->Load();
    for (int i = 0; i < 62; ++i) grid_->EntryAt(i)->SetTitle(L"Title " + std::to_wstring(i));
    // A title of two lines whose file form ends in what reads as a string's marker.
    grid_->EntryAt(3)->SetTitle(L"Ann\r\nx\"=");

    // Two entries deleted: closing stores 60, and nothing of the last two stays behind.
    Run([&](HWND dialog) {
        for (int i = 0; i < 2; ++i) {
            SelectRow(dialog, 0);
            Click(dialog, IDC_DIALER_DELETE);
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(60u, Option(L"ContactNumber"));
    testreg::Tree stored;
    testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &stored);
    for (const auto& value : stored) {
        SCOPED_TRACE(testing::PrintToString(value.first));
        EXPECT_EQ(std::wstring::npos, value.first.find(L"_60"));
        EXPECT_EQ(std::wstring::npos, value.first.find(L"_61"));
    }
    EXPECT_GT(stored.size(), 1000u) << "more values than the old limit of a key's export";

    const std::wstring file = PickFile(L"dialer-whole-list.cbx");
    AnswerBoxes({IDYES, IDOK, IDNO, IDOK});
    testreg::Tree before, after;
    Run([&](HWND dialog) {
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &before);
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        // The whole key gone under the open dialog: the import and the save on closing
        // reach the key made anew.
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsPath);
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &after);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    ASSERT_EQ(4u, shown_.size()) << testing::PrintToString(shown_);
    EXPECT_EQ(L"Export completed successful.", shown_[1]);
    EXPECT_EQ(L"Import completed successful.", shown_[3]);
    // Never carried by the file: the counter, and the open dialog's guard values.
    for (const wchar_t* value : {L"|cfgid", L"|DialerOptionsLastHWnd", L"|DialerOptionsLastTimer"})
        before.erase(std::wstring(kSettingsPath) + value);
    for (const auto& value : before) {
        SCOPED_TRACE(testing::PrintToString(value.first));
        const auto found = after.find(value.first);
        ASSERT_NE(after.end(), found) << "lost";
        EXPECT_EQ(value.second, found->second);
    }
    EXPECT_EQ(before.size(), after.size());
}

// The whole file, or empty when there is none.
std::string FileBytes(const std::wstring& file) {
    raii::UniqueHandle handle(CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                          OPEN_EXISTING, 0, nullptr));
    if (!handle) return std::string();
    std::string bytes(GetFileSize(handle.get(), nullptr), '\0');
    DWORD got = 0;
    ReadFile(handle.get(), &bytes[0], DWORD(bytes.size()), &got, nullptr);
    bytes.resize(got);
    return bytes;
}

// A list that makes the largest file the import takes exports and imports back; two bytes more
// (one character of a title) and the export says it failed and why, and the file it would
// have replaced stays as it was.
TEST_F(DetailsDialogTest, AnExportTheImportWouldRefuseFailsAndKeepsThePreviousFile) {
    constexpr size_t kLargestImport = kSettingsFileMaxBytes;  // even: a mark and UTF-16 characters
    Store(60);
    const auto storeTitles = [&](size_t firstLength) {
        for (int i = 0; i < 60; ++i)
            testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath,
                                 (L"ContactTitle_" + std::to_wstring(i)).c_str(),
                                 std::wstring(i == 0 ? firstLength : 8000, L'a' + i % 26));
    };
    const std::wstring file = PickFile(L"dialer-largest.cbx");
    // The question and the report of each of three exports and an import.
    AnswerBoxes({IDYES, IDOK, IDYES, IDOK, IDNO, IDOK, IDYES, IDOK});
    std::string largest, afterRefusal;
    testreg::Tree imported, exported;
    Run([&](HWND dialog) {
        storeTitles(8000);
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        const size_t size = FileBytes(file).size();
        ASSERT_LT(size, kLargestImport);
        const size_t largestTitle = 8000 + (kLargestImport - size) / 2;
        storeTitles(largestTitle);
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        largest = FileBytes(file);
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &exported);
        storeTitles(10);  // another run's titles
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);  // import
        testreg::CollectTree(HKEY_CURRENT_USER, kSettingsPath, &imported);
        storeTitles(largestTitle + 1);
        Command(dialog, IDM_DIALER_EXPORT_IMPORT);
        afterRefusal = FileBytes(file);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    DeleteFileW(file.c_str());
    EXPECT_EQ(kLargestImport, largest.size());
    ASSERT_EQ(8u, shown_.size()) << testing::PrintToString(shown_);
    EXPECT_EQ(L"Export completed successful.", shown_[1]);
    EXPECT_EQ(L"Export completed successful.", shown_[3]);
    EXPECT_EQ(L"Import completed successful.", shown_[5]);
    exported.erase(std::wstring(kSettingsPath) + L"|cfgid");  // never carried by the file
    imported.erase(std::wstring(kSettingsPath) + L"|cfgid");
    EXPECT_TRUE(exported == imported) << "the largest export comes back whole";
    EXPECT_EQ(L"Export failed.File " + file + L" would have length " +
                  std::to_wstring(kSettingsFileMaxBytes + 2) +
                  L" bytes. Length must be from 4 to 8000000 bytes",
              shown_[7]);
    EXPECT_TRUE(largest == afterRefusal) << "the previous file stays as it was";
}

// The key's values but the dialog's own heartbeat, which it keeps while open.
testreg::Tree StoredKey() {
    testreg::Tree tree;
    testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin\\Dialer", &tree);
    for (auto it = tree.begin(); it != tree.end();)
        it = it->first.find(L"DialerOptionsLast") != std::wstring::npos ? tree.erase(it) : ++it;
    return tree;
}

// The stored place of the entry named `name`, or -1.
int StoredPlaceOf(const std::wstring& name) {
    const std::vector<std::wstring> names = StoredNames();
    const auto at = std::find(names.begin(), names.end(), name);
    return at == names.end() ? -1 : int(at - names.begin());
}

std::wstring StoredAt(const wchar_t* stem, int place) {
    return StoredText((std::wstring(stem) + L"_" + std::to_wstring(place)).c_str());
}

// Opened and closed with nothing changed, directly or after opening an entry's dialogs and
// closing them: every value of the key and "cfgid" stay as they were, also counters that a
// settings file stored as text. Before: each close wrote every entry again and raised "cfgid",
// so that every running panel loaded the list again; later a count stored as text was still
// written again as a number, which raised a text "cfgid" from 0.
TEST_F(DetailsDialogTest, NothingChangedWritesNothing) {
    const struct {
        const char* what;
        // Opened on Contact 2 before closing (negated: on the first separator); 0 none.
        int command;
        bool countersAsText;  // "ContactNumber" and "cfgid" as a settings file stores them
    } cases[] = {{"closed at once", 0, false},
                 {"its numbers opened and left", IDM_DIALER_EDIT_PHONES, false},
                 {"its look opened and left", IDM_DIALER_EDIT_PHOTO, false},
                 {"the options opened and left", IDM_DIALER_OPTIONS, false},
                 {"a row's settings opened and left", -IDM_DIALER_EDIT_PHONES, false},
                 {"counters stored as text, closed at once", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store(6, 2);
        SetOption(L"LineBreak0", 3);
        SetOption(L"cfgid", 41);
        if (c.countersAsText) {
            testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactNumber", L"6");
            testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"cfgid", L"41");
        }
        grid_->Load();
        const testreg::Tree before = StoredKey();
        HWND details = nullptr;
        Run([&](HWND dialog) {
            if (details) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            details = dialog;
            if (c.command) {
                SelectRow(dialog, c.command > 0 ? 1 : 3);  // Contact 2; the first separator
                Command(dialog, c.command > 0 ? c.command : -c.command);
            }
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(before, StoredKey());
        EXPECT_EQ(L"41", StoredText(L"cfgid"));
    }
}

// Another program saves while the details are open: the home panel's phone numbers dialog
// stores a Work number for Contact 2, and its options three lines, each raising "cfgid". The details then closed at
// once, or after the user stored a number with Enter in an entry's phone numbers dialog, or
// moved or deleted an entry: what the other program stored stays, and so does what the user
// did. Before: every close and every command wrote the whole list and "Lines" as the dialog had
// read them; later a Delete still wrote the dialog's number of rows over the other one.
TEST_F(DetailsDialogTest, AnotherProgramsSaveWhileOpenOutlivesTheClose) {
    const struct {
        const char* what;
        int command;  // on Contact 1, before closing
        std::vector<std::wstring> names;
    } cases[] = {
        {"closed at once", 0, {L"Contact 1", L"Contact 2", L"Contact 3", L"Contact 4"}},
        {"a number stored with Enter", IDM_DIALER_EDIT_PHONES,
         {L"Contact 1", L"Contact 2", L"Contact 3", L"Contact 4"}},
        {"an entry moved down", IDM_DIALER_DOWN,
         {L"Contact 2", L"Contact 1", L"Contact 3", L"Contact 4"}},
        // Its row is one entry shorter, but the user kept the number of rows.
        {"an entry deleted", IDM_DIALER_DELETE, {L"Contact 2", L"Contact 3", L"Contact 4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteOption(L"ContactPhoneWork_1");
        DeleteOption(L"ContactPhoneWork_0");
        Store(4, 2);
        SetOption(L"LineBreak0", 2);
        grid_->Load();
        HWND details = nullptr;
        DWORD counter = 0;
        Run([&](HWND dialog) {
            if (details) {  // the user's phone numbers dialog: a number, then Enter
                SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0101");
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return;
            }
            details = dialog;
            // The home screen's panel, another process.
            other_program::Stores(kSettingsPath, L"ContactPhoneWork_1", L"+1 555 0202");
            other_program::Stores(kSettingsPath, L"Lines", 3);
            other_program::RaisesCounter(kSettingsPath);
            counter = Option(L"cfgid");
            SelectRow(dialog, 0);
            if (c.command) Command(dialog, c.command);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(c.names, StoredNames());
        const int second = StoredPlaceOf(L"Contact 2");
        ASSERT_LE(0, second);
        EXPECT_EQ(L"+1 555 0202", StoredAt(L"ContactPhoneWork", second));
        EXPECT_EQ(3u, Option(L"Lines"));
        EXPECT_EQ(2u, Option(L"LineBreak0")) << "as the other program left it";
        if (c.command != IDM_DIALER_DELETE) {
            EXPECT_EQ(c.command == IDM_DIALER_EDIT_PHONES ? L"+1 555 0101" : L"+44 20 7946 0101",
                      StoredAt(L"ContactPhone", StoredPlaceOf(L"Contact 1")));
        }
        if (c.command)
            EXPECT_LT(counter, Option(L"cfgid")) << "the user's change moves it on";
        else
            EXPECT_EQ(counter, Option(L"cfgid")) << "nothing of the user's to store";
    }
}

// Values of a type the dialer does not read (a name kept as REG_EXPAND_SZ or REG_MULTI_SZ, a
// contact id as text) stay as stored while nothing changes their entries: when another entry
// is edited, and when one before them is deleted and they move up. Before: a save stored them
// as an empty name and contact 0.
TEST_F(DetailsDialogTest, AnEntryNothingChangedStaysAsStored) {
    const struct {
        const char* what;
        int button;  // clicked on Contact 1
        int shift;   // places the odd entries move up
    } cases[] = {{"another entry's numbers edited", IDC_DIALER_PHONES, 0},
                 {"an entry before them deleted", IDC_DIALER_DELETE, 1}};
    const wchar_t expandName[] = L"%NAME% two";
    const wchar_t multiName[] = L"Three\0Third\0";
    const wchar_t textId[] = L"104";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Store(4);
        testreg::WriteRaw(HKEY_CURRENT_USER, kSettingsPath, L"ContactName_1", REG_EXPAND_SZ,
                          expandName, sizeof(expandName));
        testreg::WriteRaw(HKEY_CURRENT_USER, kSettingsPath, L"ContactName_2", REG_MULTI_SZ,
                          multiName, sizeof(multiName));
        testreg::WriteRaw(HKEY_CURRENT_USER, kSettingsPath, L"ContactID_3", REG_SZ, textId,
                          sizeof(textId));
        grid_->Load();
        HWND details = nullptr;
        Run([&](HWND dialog) {
            if (details) {
                SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0101");
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return;
            }
            details = dialog;
            SelectRow(dialog, 0);
            Click(dialog, c.button);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(DWORD(4 - c.shift), Option(L"ContactNumber"));
        const struct {
            const wchar_t* stem;
            int place;
            DWORD type;
            const void* data;
            size_t size;
        } odd[] = {{L"ContactName", 1, REG_EXPAND_SZ, expandName, sizeof(expandName)},
                   {L"ContactName", 2, REG_MULTI_SZ, multiName, sizeof(multiName)},
                   {L"ContactID", 3, REG_SZ, textId, sizeof(textId)}};
        for (const auto& value : odd) {
            const std::wstring name = std::wstring(value.stem) + L"_" +
                                      std::to_wstring(value.place - c.shift);
            SCOPED_TRACE(testing::PrintToString(name));
            DWORD type = 0;
            std::vector<BYTE> data;
            ASSERT_TRUE(testreg::ReadRaw(HKEY_CURRENT_USER, kSettingsPath, name.c_str(), &type,
                                         &data));
            EXPECT_EQ(value.type, type);
            const BYTE* bytes = static_cast<const BYTE*>(value.data);
            EXPECT_EQ(std::vector<BYTE>(bytes, bytes + value.size), data);
        }
        // The moved entries' other values went with them.
        EXPECT_EQ(L"+44 20 7946 0104", StoredAt(L"ContactPhone", 3 - c.shift));
    }
}

}  // namespace
