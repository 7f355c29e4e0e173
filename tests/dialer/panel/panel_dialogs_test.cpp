// The panel's requests reaching the real dialogs: DoDetails by mode with its re-open guard,
// the phone numbers dialog of a second tap while another process saves, and the options
// reached from a long press changing the rows under the row that runs it, or their cell size.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <map>

#include "current_folder.h"
#include "details_dialog.h"
#include "dialer_dialog_ids.h"
#include "dialer_panel_fixture.h"
#include "dialog_driver.h"
#include "file_bytes.h"
#include "freed_memory_watch.h"
#include "htmlview.h"
#include "memory_dib.h"
#include "other_program.h"
#include "registry_sandbox.h"
#include "settings_dialogs_res.h"
#include "stored_list.h"

namespace {

// Contacts without numbers: the action and a long press open the phone numbers dialog.
const std::vector<StoredEntry> kFourWithoutNumbers = {
    {7, L"Ann", L"", L""}, {8, L"Bob", L"", L""}, {9, L"Cy", L"", L""}, {10, L"Di", L"", L""}};

class PanelDialogsTest : public DialerPanelTest {
protected:
    void SetUp() override {
        DialerPanelTest::SetUp();
        SetDialerDialogHook({});  // the real dialogs
        SetOption(L"LanguageID", 1033);
    }
    void TearDown() override {
        fw::SetModalDialogHook(nullptr);
        DialerPanelTest::TearDown();
    }

    // The height the panel asks of the host; -1 when it gives none.
    int HostHeight() {
        int height = 0;
        return plugin->GetHeight(&height) == S_OK ? height : -1;
    }
    // The panel on the host's site over `entries`, showing `lines` of `rows` rows of 48-pixel
    // cells, painted into `dib` once.
    void ShowPanel(const std::vector<StoredEntry>& entries, DWORD lines, int rows,
                   MemoryDib& dib) {
        UseSite();
        StoreList(entries);
        SetOption(L"Lines", lines);
        SetRows(rows, 48);
        PaintInto(dib.dc(), FALSE);
    }
    // The phone numbers dialog answered with its menu's Options, and the options with three
    // lines; each closed with Cancel (the options save on the way out) and counted in `shown`.
    void ChooseThreeLinesThroughThePhoneNumbers(int& shown) {
        fw::SetModalDialogHook([&shown](HWND dialog) {
            if (++shown == 1) {
                EXPECT_NE(nullptr, GetDlgItem(dialog, IDC_PHONES_PHONE));
                SendMessageW(dialog, WM_COMMAND, IDM_DIALER_OPTIONS, 0);
            } else {
                SendDlgItemMessageW(dialog, IDC_OPTD_LINES, LB_SETCURSEL, 3, 0);
            }
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
};

TEST_F(PanelDialogsTest, EachModeOpensItsDialogOnceAndASecondRequestBringsItForward) {
    StoreList(NumberedContacts(2));
    SetOption(L"Lines", 2);
    SetOption(L"LineBreak0", 1);
    struct Case {
        LONG mode;
        int control;  // a control only that dialog has; 0: the about page has none
    } cases[] = {{0, IDC_DIALER_LIST}, {1000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        std::vector<HWND> shown;
        int rowsAfterSecondRequest = -1;
        fw::SetModalDialogHook([&](HWND dialog) {
            shown.push_back(dialog);
            if (shown.size() > 1) {
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            EXPECT_EQ(c.control != 0, GetDlgItem(dialog, IDC_DIALER_LIST) != nullptr);
            EXPECT_EQ(S_OK, home->DoDetails(0, c.mode, 0));
            if (c.control)
                rowsAfterSecondRequest = int(ListView_GetItemCount(GetDlgItem(dialog, c.control)));
            PostMessageW(dialog, WM_COMMAND, c.control ? IDCANCEL : IDOK, 0);
        });
        EXPECT_EQ(S_OK, home->DoDetails(0, c.mode, 0));
        fw::SetModalDialogHook(nullptr);
        EXPECT_EQ(1u, shown.size());
        if (c.control) {
            EXPECT_EQ(4, rowsAfterSecondRequest);
            // Before: the second request loaded the list under the open dialog, which then
            // found no separators to build its rows from and stored "Lines" 0.
            EXPECT_EQ(2u, Option(L"Lines"));
            EXPECT_EQ(1u, Option(L"LineBreak0"));
            EXPECT_EQ(2u, Option(L"ContactNumber"));
        }
    }
}

// With no "InstallFolder" the about page reads its version file from the root of the device,
// not from the root of the drive its program was started on.
TEST_F(PanelDialogsTest, AboutPageReadsItsVersionFromTheDevicesRootWithoutAnInstallFolder) {
    wchar_t started[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, started);
    ASSERT_TRUE(RunFromTheProgramsFolder());
    SetInstallValue(L"InstallFolder", L"");
    const std::wstring version = L"C:\\MovarinDialerVersion.bin";
    ASSERT_TRUE(WriteFileText(version, "3.2 build 7\r\n"));
    std::wstring shown;
    fw::SetModalDialogHook([&](HWND dialog) {
        shown = htmlview::ShownText(FindWindowExW(dialog, nullptr, DISPLAYCLASS, nullptr));
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(S_OK, home->DoDetails(0, 1000, 0));
    SetCurrentDirectoryW(started);
    DeleteFileW(version.c_str());
    EXPECT_NE(std::wstring::npos, shown.find(L"Movarin Dialer 3.2build7"))
        << testing::PrintToString(shown);
}

// A second details request (another opener, the desktop's chooser) while the phone numbers
// dialog is open over the details: the phone numbers dialog keeps the input, so the details'
// Delete cannot free the entry that dialog still edits.
TEST_F(PanelDialogsTest, ASecondRequestUnderThePhoneNumbersLeavesTheDetailsWithoutInput) {
    StoreList(NumberedContacts(2));
    SetOption(L"Lines", 1);
    HWND details = nullptr;
    HWND phones = nullptr;
    bool detailsTookInput = true;
    HWND foreground = nullptr;
    fw::SetModalDialogHook([&](HWND dialog) {
        if (!details) {
            details = dialog;
            ListView_SetItemState(GetDlgItem(dialog, IDC_DIALER_LIST), 0,
                                  LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            Command(dialog, IDM_DIALER_EDIT_PHONES);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        phones = dialog;
        EXPECT_EQ(S_OK, home->DoDetails(0, 0, 0));
        detailsTookInput = IsWindowEnabled(details);
        foreground = GetForegroundWindow();
        // A person's tap on the details' Delete reaches it only while it takes input.
        if (detailsTookInput) ::Click(details, IDC_DIALER_DELETE);
        SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0123");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    size_t spoiled = 0;
    {
        FreedMemoryWatch watch;
        EXPECT_EQ(S_OK, home->DoDetails(0, 0, 0));
        spoiled = watch.Spoiled();
    }
    fw::SetModalDialogHook(nullptr);
    ASSERT_NE(nullptr, phones);
    // Before: the request enabled the details under the phone numbers dialog, its Delete freed
    // the entry, and the phone numbers dialog's OK wrote into it.
    EXPECT_FALSE(detailsTookInput);
    EXPECT_EQ(phones, foreground);
    EXPECT_EQ(0u, spoiled) << "freed memory written";
    EXPECT_EQ(2u, Option(L"ContactNumber"));
    EXPECT_EQ(L"+1 555 0123",
              testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhone_0"));
}

TEST_F(PanelDialogsTest, ASecondTapStoresTheTypedNumbersAndReloadsOnceAfterAnotherProcessSaved) {
    UseSite();
    StoreList({{7, L"Zed", L"", L""}});  // no number: the action opens the phone numbers
    SetOption(L"Lines", 1);
    SetOption(L"Border", 8);
    MemoryDib dib(240, 150);
    PaintInto(dib.dc(), FALSE);
    EXPECT_EQ(8u, Grid().Border());  // read once and kept until a reload
    ContactEntry* edited = Grid().EntryAt(0);
    bool sameEntryDuring = false;
    fw::SetModalDialogHook([&](HWND dialog) {
        // Another process saves an option while the dialog is open; the host's timer comes.
        SetOption(L"Border", 3);
        RaiseStoredChangeCounter();
        Send(kHomeEventTimer);
        sameEntryDuring = Grid().EntryAt(0) == edited && Grid().EntryCount() == 1;
        SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0177");
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Send(kHomeEventAction);
    fw::SetModalDialogHook(nullptr);
    EXPECT_TRUE(sameEntryDuring);
    EXPECT_EQ(L"+1 555 0177",
              testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhone_0"));
    EXPECT_EQ(8u, Grid().Border()) << "not loaded under the dialog";
    // Before: the dialog's save took the other process's counter for its own and nothing
    // loaded what that process had saved.
    Send(kHomeEventTimer);
    EXPECT_EQ(3u, Grid().Border());
    EXPECT_EQ(L"+1 555 0177", std::wstring(Grid().EntryAt(0)->GetPhone()));
    SetOption(L"Border", 5);  // written without a save: no reload is due
    Send(kHomeEventTimer);
    EXPECT_EQ(3u, Grid().Border()) << "loaded once";
}

// Another process's details dialog deletes or moves entries while the phone numbers dialog of
// the panel's action is open: what that process saved stays, and the typed number reaches the
// entry it was typed for wherever that now is.
TEST_F(PanelDialogsTest, AnEditOfOneEntryNeverUndoesAnotherProcesssEdits) {
    UseSite();
    MemoryDib dib(240, 100);
    PaintInto(dib.dc(), FALSE);
    const struct {
        const char* what;
        int row;     // the other details list's row, Ann, Bob, Cy and the separator,
        int button;  // and the button it clicks there
        std::vector<std::wstring> names;  // stored afterwards
        int typedAt;                      // the stored place of the typed number, -1 none
    } cases[] = {
        {"another entry deleted", 1, IDC_DIALER_DELETE, {L"Ann", L"Cy"}, 0},
        {"the edited entry deleted", 0, IDC_DIALER_DELETE, {L"Bob", L"Cy"}, -1},
        {"the edited entry moved down", 0, IDC_DIALER_DOWN, {L"Bob", L"Ann", L"Cy"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Ann has no number: the action opens her phone numbers.
        StoreList({{7, L"Ann", L"", L""}, {8, L"Bob", L"+1 555 0008", L""},
                   {9, L"Cy", L"+1 555 0009", L""}});
        SetOption(L"Lines", 1);
        RaiseStoredChangeCounter();
        Send(kHomeEventTimer);
        Grid().SetCurrent(0);
        int shown = 0;
        fw::SetModalDialogHook([&](HWND dialog) {
            if (++shown == 2) {  // the other process's details
                HWND list = GetDlgItem(dialog, IDC_DIALER_LIST);
                ListView_SetItemState(list, c.row, LVIS_SELECTED | LVIS_FOCUSED,
                                      LVIS_SELECTED | LVIS_FOCUSED);
                ::Click(dialog, c.button);
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            // The phone numbers: meanwhile another Callrun edits the list and closes, and the
            // host's timer keeps coming.
            SpeedDialGrid other;
            other.Load();
            CMovarinDialerOptionsDlg(other).DoModal();
            Send(kHomeEventTimer);
            SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0999");
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        Send(kHomeEventAction);
        fw::SetModalDialogHook(nullptr);
        ASSERT_EQ(2, shown);
        // Before: the phone numbers' save wrote the whole list as loaded before, bringing back
        // what the other process had deleted and undoing its move.
        EXPECT_EQ(c.names, StoredNames());
        const std::map<std::wstring, std::wstring> phoneOf = {
            {L"Ann", L""}, {L"Bob", L"+1 555 0008"}, {L"Cy", L"+1 555 0009"}};
        for (int i = 0; i < int(c.names.size()); ++i)
            EXPECT_EQ(i == c.typedAt ? L"+1 555 0999" : phoneOf.at(c.names[size_t(i)]),
                      testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath,
                                          (L"ContactPhone_" + std::to_wstring(i)).c_str()))
                << c.names[size_t(i)];
        // The panel takes the list as stored on its next tick.
        Send(kHomeEventTimer);
        std::vector<std::wstring> shownNames;
        for (int i = 0; i < Grid().EntryCount(); ++i)
            shownNames.push_back(Grid().EntryAt(i)->GetName());
        EXPECT_EQ(c.names, shownNames);
    }
}

// "3 lines" chosen in the options that the phone numbers dialog of the panel's action opens:
// this process's own save reloads nothing, and the home screen still lays the panel out at
// its new height.
TEST_F(PanelDialogsTest, RowsChosenInThePanelsOwnDialogsReachTheHostsLayout) {
    MemoryDib dib(240, 200);
    ShowPanel(kFourWithoutNumbers, 1, 3, dib);
    // The host's layout: the height asked, and asked again at every erasing repaint.
    int height = HostHeight();
    EXPECT_EQ(52, height);

    int shown = 0;
    ChooseThreeLinesThroughThePhoneNumbers(shown);
    Send(kHomeEventAction);
    fw::SetModalDialogHook(nullptr);
    ASSERT_EQ(2, shown);
    ASSERT_EQ(3u, Option(L"Lines"));
    for (int tick = 0; tick < 3; ++tick) {
        site.Clear();
        Send(kHomeEventTimer);
        PaintInto(dib.dc(), FALSE);
        if (std::count(site.invalidates.begin(), site.invalidates.end(), TRUE))
            height = HostHeight();
    }
    // Before: nothing asked the host again, which kept the panel one row high.
    EXPECT_EQ(3 * 52, height);
}

TEST_F(PanelDialogsTest, LinesChangedUnderALongPressLeaveItsRowWholeAndShowAfterTheDialogs) {
    MemoryDib dib(240, 200);
    ShowPanel(kFourWithoutNumbers, 2, 3, dib);
    EXPECT_EQ(2 * 52, HostHeight());

    int shown = 0;
    ChooseThreeLinesThroughThePhoneNumbers(shown);
    size_t spoiled = 0;
    {
        FreedMemoryWatch watch;
        Click(24, 26, WM_LBUTTONDOWN);
        for (int tick = 0; tick < 12 && shown == 0; ++tick) Send(kHomeEventTimer);
        spoiled = watch.Spoiled();
    }
    fw::SetModalDialogHook(nullptr);
    ASSERT_EQ(2, shown);
    EXPECT_EQ(3u, Option(L"Lines"));
    // Before: the options' save deleted the rows while the pressed row's method was still
    // running under the dialogs, and that row then wrote into its freed self.
    EXPECT_EQ(0u, spoiled) << "freed memory written";

    PaintInto(dib.dc(), FALSE);
    EXPECT_EQ(3, Grid().RowListSize());
    EXPECT_EQ(3 * 52, HostHeight());
}

// The panel's own dialogs raise "cfgid" as seen, so nothing reloads: the rows it shows must
// take what those dialogs wrote all the same.
TEST_F(PanelDialogsTest, ACellSizeChosenFromThePanelsOwnDialogsIsDrawnAtOnce) {
    MemoryDib dib(240, 100);
    // No numbers: a long press opens the phone numbers.
    ShowPanel({{7, L"Ann", L"", L""}, {8, L"Bob", L"", L""}}, 1, 1, dib);
    EXPECT_EQ(52, HostHeight());

    int shown = 0;
    fw::SetModalDialogHook([&](HWND dialog) {
        switch (++shown) {
        case 1:  // the phone numbers dialog: its menu's Options
            SendMessageW(dialog, WM_COMMAND, IDM_DIALER_OPTIONS, 0);
            break;
        case 2:  // the options: row 1's settings
            ::Click(dialog, IDC_OPTD_ROW1);
            break;
        default:  // row 1: 64-pixel cells
            SetDlgItemTextW(dialog, IDC_ROW_ICONSIZE, L"64");
            break;
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    Click(24, 26, WM_LBUTTONDOWN);
    for (int tick = 0; tick < 12 && shown == 0; ++tick) Send(kHomeEventTimer);
    fw::SetModalDialogHook(nullptr);
    Click(24, 26, WM_LBUTTONUP);
    ASSERT_EQ(3, shown);
    EXPECT_EQ(64u, Option(L"row1-IconSize"));

    Send(kHomeEventTimer);
    EXPECT_EQ(68, HostHeight());
    // The cells' frames now reach below where 48-pixel cells end (y 50), down to y 66.
    dib.Fill(RGB(0, 0, 255));
    PaintInto(dib.dc(), FALSE);
    int below = 0;
    for (int y = 52; y < 66; ++y)
        for (int x = 0; x < 240; ++x) below += dib.At(x, y) != RGB(0, 0, 255);
    EXPECT_LT(0, below) << "drawn with the new size";
}

std::wstring StoredValue(const std::wstring& stem, int place) {
    return testreg::ReadString(HKEY_CURRENT_USER, L"Software\\Movarin\\Dialer",
                               (stem + L"_" + std::to_wstring(place)).c_str(), L"<missing>");
}

// The panel's phone numbers dialog on "Anna work", listed before "Anna home" of the same
// contact, while another program moves "Anna home" above it and stores a Work number and a
// title for "Anna work". The user types only a Default number: it goes into "Anna work" where
// that is now, and what the other program stored stays. Before: every field went back as the
// dialog had shown it, into the place "Anna work" had when the dialog opened.
TEST_F(PanelDialogsTest, TheNumbersDialogStoresOnlyWhatWasTypedIntoTheEntryItOpenedOn) {
    UseSite();
    StoreList({{7, L"Anna work", L"", L""}, {7, L"Anna home", L"", L""}, {8, L"Bob", L"", L""}});
    SetOption(L"Lines", 1);
    MemoryDib dib(240, 100);
    PaintInto(dib.dc(), FALSE);
    Grid().SetCurrent(0);
    int shown = 0;
    fw::SetModalDialogHook([&](HWND dialog) {
        ++shown;
        // Another program moves "Anna home" up, then stores into "Anna work" where that is now.
        other_program::Stores(kSettingsPath, L"ContactName_0", L"Anna home");
        other_program::Stores(kSettingsPath, L"ContactName_1", L"Anna work");
        other_program::RaisesCounter(kSettingsPath);
        other_program::Stores(kSettingsPath, L"ContactPhoneWork_1", L"+1 555 0202");
        other_program::Stores(kSettingsPath, L"ContactTitle_1", L"Anna (office)");
        other_program::RaisesCounter(kSettingsPath);
        Send(kHomeEventTimer);
        SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0101");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Send(kHomeEventAction);
    fw::SetModalDialogHook(nullptr);
    ASSERT_EQ(1, shown);
    EXPECT_EQ((std::vector<std::wstring>{L"Anna home", L"Anna work", L"Bob"}), StoredNames());
    EXPECT_EQ(L"+1 555 0101", StoredValue(L"ContactPhone", 1));
    EXPECT_EQ(L"+1 555 0202", StoredValue(L"ContactPhoneWork", 1));
    EXPECT_EQ(L"Anna (office)", StoredValue(L"ContactTitle", 1));
    EXPECT_EQ(L"", StoredValue(L"ContactPhone", 0)) << "Anna home";
    EXPECT_EQ(L"<missing>", StoredValue(L"ContactTitle", 0)) << "Anna home";
}

// A stored count that its entries do not back: 0 before six stored entries (a hand edit), or
// 1,200 entries, more than a list of the dialer's own holds. Showing the home screen writes
// nothing and shows every entry, and the panel's next save keeps them all. Before: the count
// of 0 put "Options" over the first entry and dropped the others; 1,200 were cut to 1,000.
TEST_F(PanelDialogsTest, EveryStoredEntryIsKeptWhateverTheCount) {
    UseSite();
    SetOption(L"Lines", 1);
    const struct {
        const char* what;
        int entries;
        DWORD count;
    } cases[] = {{"a count of 0", 6, 0}, {"1,200 entries", 1200, 1200}};
    MemoryDib dib(240, 100);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<StoredEntry> list;  // no numbers: the action opens the phone numbers
        for (int i = 1; i <= c.entries; ++i)
            list.push_back({DWORD(100 + i), L"Contact " + std::to_wstring(i), L"", L""});
        StoreList(list, c.count);
        RaiseStoredChangeCounter();
        const DWORD counter = Option(L"cfgid");
        PaintInto(dib.dc(), FALSE);
        Send(kHomeEventTimer);
        ASSERT_EQ(c.entries, Grid().EntryCount());
        EXPECT_EQ(counter, Option(L"cfgid")) << "nothing written";
        EXPECT_EQ(c.count, Option(L"ContactNumber"));
        EXPECT_EQ(L"Contact 1", StoredValue(L"ContactName", 0));

        Grid().SetCurrent(0);
        fw::SetModalDialogHook([&](HWND dialog) {
            SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0101");
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        Send(kHomeEventAction);
        fw::SetModalDialogHook(nullptr);
        EXPECT_EQ(L"+1 555 0101", StoredValue(L"ContactPhone", 0));
        EXPECT_EQ(DWORD(c.entries), Option(L"ContactNumber"));
        EXPECT_EQ(L"Contact 2", StoredValue(L"ContactName", 1));
        EXPECT_EQ(L"Contact " + std::to_wstring(c.entries),
                  StoredValue(L"ContactName", c.entries - 1));
    }
}

// "cfgid" at its highest value (another program's, or the counter about to wrap): the panel
// shows the list, and an edit in its phone numbers dialog keeps what another program deleted
// meanwhile. Before: that value read as a list never loaded, and the edit stored the whole
// list as it was when the panel loaded it.
TEST_F(PanelDialogsTest, TheHighestChangeCounterIsACounterLikeAnyOther) {
    UseSite();
    StoreList({{7, L"Ann", L"", L""}, {8, L"Bob", L"", L""}, {9, L"Cy", L"", L""}});
    SetOption(L"Lines", 1);
    SetOption(L"cfgid", 0xFFFFFFFF);
    MemoryDib dib(240, 100);
    PaintInto(dib.dc(), FALSE);
    ASSERT_EQ(3, Grid().EntryCount());
    Grid().SetCurrent(0);
    fw::SetModalDialogHook([&](HWND dialog) {
        // Another program deletes Bob.
        other_program::Stores(kSettingsPath, L"ContactNumber", 2);
        other_program::Stores(kSettingsPath, L"ContactID_1", 9);
        other_program::Stores(kSettingsPath, L"ContactName_1", L"Cy");
        for (const wchar_t* stem : {L"ContactID_2", L"ContactName_2", L"ContactPhone_2",
                                    L"ContactSMSPhone_2"})
            other_program::Deletes(kSettingsPath, stem);
        other_program::RaisesCounter(kSettingsPath);
        SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0101");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    Send(kHomeEventAction);
    fw::SetModalDialogHook(nullptr);
    EXPECT_EQ((std::vector<std::wstring>{L"Ann", L"Cy"}), StoredNames());
    EXPECT_EQ(L"+1 555 0101", StoredValue(L"ContactPhone", 0));
    Send(kHomeEventTimer);
    EXPECT_EQ(2, Grid().EntryCount()) << "loaded again: another program saved";
}

}  // namespace
