// The display-as dialog: each look button's cycle as stored, the grid-wide border, and the
// copy question only after a look change, and the display text stored whole.
#include <windows.h>

#include "dialer_dialog_ids.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_snapshot.h"
#include "display_as_dialog.h"
#include "other_program.h"
#include "registry_calls.h"
#include "registry_sandbox.h"
#include "stored_list.h"
#include "test_hooks/test_seams.h"

namespace {

// The fixture sets language 1033 so the dialog's captions are the English texts the tests compare
// against. Run shows the display-as dialog modally on one entry and hands its window to whileOpen,
// which must close it.
class DisplayAsTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
    }
    void Run(ContactEntry& entry, std::function<void(HWND)> whileOpen) {
        CDialogEditContact dialog(nullptr, &entry);
        RunModal(dialog, std::move(whileOpen));
    }
};

// With five figures installed, the presses start from a picture cell and move through 8 to 12, and
// the sixth press wraps back to 8. The captions number the same figures from 0, so stored figure 8
// reads as figure 0 and figure 12 as figure 4.
TEST_F(DisplayAsTest, FigureStepsThroughTheInstalledFiguresAndNamesEach) {
    testreg::WriteDword(HKEY_CURRENT_USER, kInstallKeyPath, L"FiguresNumber", 5);
    ContactEntry& entry = AddEntry(7, L"Ann");
    entry.SetFigure(kPictureFigure);
    std::vector<int> figures, stored;
    std::vector<std::wstring> captions;
    Run(entry, [&](HWND dialog) {
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_display_as_dialog"));
        for (int press = 0; press < 6; ++press) {
            Click(dialog, IDC_SHOW_FIGURE);
            figures.push_back(entry.GetFigure());
            stored.push_back(int(Option(L"ContactFigure_0")));
            captions.push_back(ItemText(dialog, IDC_SHOW_FIGURE));
        }
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<int>{8, 9, 10, 11, 12, 8}), figures);
    EXPECT_EQ(figures, stored) << "each press stores the grid";
    EXPECT_EQ(L"Figure \u21160", captions[0]);
    EXPECT_EQ(L"Figure \u21164", captions[4]);
}

// The fill colour is 3, and the text colour 2 would match it. So one text-colour press moves the
// figure from 1 past 2 to 3, and the caption names colour 4. The fill press from 3 then skips 4,
// the text's colour, and lands on 5.
TEST_F(DisplayAsTest, TextNeverTakesTheFillsColourAndFillNeverTheTexts) {
    ContactEntry& entry = AddEntry(7, L"Ann");
    entry.SetFigure(1);
    entry.SetFillColor(3);  // Red in the figure list, text colour 2
    Run(entry, [&](HWND dialog) {
        Click(dialog, IDC_SHOW_TEXT_COLOUR);
        EXPECT_EQ(3, entry.GetFigure()) << "text colour 2 skipped";
        EXPECT_EQ(L"Text-" + grid_->FigureColourName(4), ItemText(dialog, IDC_SHOW_TEXT_COLOUR));
        Click(dialog, IDC_SHOW_FILL);  // 4 would be the text's colour
        EXPECT_EQ(5, entry.GetFillColor());
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

// On a picture cell, the fill colour wraps from 8 to 0, and that press also resets the fill type
// from 2 (shown as "Cut to square") to 0 ("Fill edges"). Option is read with a default of 9, so a
// missing value cannot pass as the stored 0.
TEST_F(DisplayAsTest, FillOnAPictureCellGoesBackToFillEdges) {
    ContactEntry& entry = AddEntry(7, L"Ann");
    entry.SetFigure(kPictureFigure);
    entry.SetFillType(2);
    entry.SetFillColor(8);
    Run(entry, [&](HWND dialog) {
        EXPECT_EQ(L"Cut to square", ItemText(dialog, IDC_SHOW_FIT));
        Click(dialog, IDC_SHOW_FILL);
        EXPECT_EQ(0, entry.GetFillColor()) << "after 8 comes 0";
        EXPECT_EQ(0, entry.GetFillType());
        EXPECT_EQ(L"Fill edges", ItemText(dialog, IDC_SHOW_FIT));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(0u, Option(L"ContactFillType_0", 9));
}

// The border is one grid-wide option, not a per-entry one. Starting at 3, nine presses give 4
// through 8, then 0 through 3. The ninth press brings it back to 3, and the caption names colour 3
// again.
TEST_F(DisplayAsTest, NineBordersComeBackToTheFirstForTheWholeGrid) {
    AddEntry(7, L"Ann");
    ContactEntry& entry = AddEntry(8, L"Bo");
    SetOption(L"Border", 3);
    std::vector<DWORD> borders;
    Run(entry, [&](HWND dialog) {
        for (int press = 0; press < 9; ++press) {
            Click(dialog, IDC_SHOW_BORDER);
            borders.push_back(Option(L"Border"));
        }
        EXPECT_EQ(L"Border-" + grid_->FigureColourName(3), ItemText(dialog, IDC_SHOW_BORDER));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<DWORD>{4, 5, 6, 7, 8, 0, 1, 2, 3}), borders);
}

// Ann's first run changes only the picture, which fails to load, and the text. No box appears, and
// the text is stored as ContactTitle_0.
TEST_F(DisplayAsTest, OkAsksToCopyTheLookOnlyAfterALookChange) {
    ContactEntry& first = AddEntry(7, L"Ann");
    ContactEntry& second = AddEntry(8, L"Bo");
    second.SetFillColor(2);
    second.SetFillType(1);
    first.SetFillColor(6);
    first.SetFillType(0);
    // A picture that cannot be loaded keeps the look; no question.
    Run(first, [&](HWND dialog) {
        Click(dialog, IDC_SHOW_FROM_CONTACT);
        SetDlgItemTextW(dialog, IDC_SHOW_TEXT, L"Annie");
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(L"Annie", testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_0"));

    int questions = 0;
    seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
        ++questions;
        EXPECT_STREQ(L"Do you want copy view options to all other contacts?", text);
        EXPECT_STREQ(L"Movarin Dialer", caption);
        EXPECT_EQ(UINT(MB_YESNO), type & 0xF);
        return IDYES;
    });
    // The fit press is a look change, so OK asks once. The hook answers yes, and Bo ends up with
    // Ann's fill colour 6 in place of 2, and with fill type 1.
    Run(first, [&](HWND dialog) {
        Click(dialog, IDC_SHOW_FIT);
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(1, questions);
    EXPECT_EQ(6u, Option(L"ContactFillColor_1"));
    EXPECT_EQ(1u, Option(L"ContactFillType_1"));
}

// Each case clears the grid, so the entry is always stored as ContactTitle_0. The 1503-character
// stored title and the 2003-character typed one must both come back in full, in memory and in the
// registry.
TEST_F(DisplayAsTest, OkStoresTheDisplayTextWhole) {
    struct Case {
        const char* name;
        std::wstring stored;
        std::wstring typed;  // empty: nothing edited
    } cases[] = {
        {"a long text left as it is", std::wstring(1500, L'a') + L"end", L""},
        {"a long text typed", L"Ann", std::wstring(2000, L'b') + L"end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid_->ClearEntries();
        ContactEntry& entry = AddEntry(7, L"Ann");
        entry.SetTitle(c.stored);
        Run(entry, [&](HWND dialog) {
            if (!c.typed.empty()) SetDlgItemTextW(dialog, IDC_SHOW_TEXT, c.typed.c_str());
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        const std::wstring expected = c.typed.empty() ? c.stored : c.typed;
        EXPECT_EQ(expected, entry.GetDisplayText());
        EXPECT_EQ(expected,
                  testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_0"));
    }
}

// The dialog on a stored entry while another program stores a title for it: a look button's
// save takes that title in, and OK stores the text box only when the user edited it. Before:
// OK always stored the box's text, putting back the title the dialog opened with.
TEST_F(DisplayAsTest, OkStoresTheTextOnlyWhenTheUserEditedIt) {
    const struct {
        const char* what;
        std::wstring typed;  // empty: left as shown
        std::wstring stored;
    } cases[] = {{"left as shown", L"", L"Other Title"}, {"typed", L"Mine", L"Mine"}};
    // Answering no to every copy question keeps the other entries' looks out of these cases.
    seams::SetMessageBoxHook([](HWND, const wchar_t*, const wchar_t*, UINT) { return IDNO; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rebuilds a list of three contacts with entry 1 titled "Bo" and no fill type,
        // so the fit press has a change to store (fill type 1).
        StoreList(NumberedContacts(3));
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_1", L"Bo");
        DeleteOption(L"ContactFillType_1");
        grid_->Load();
        Run(*grid_->EntryAt(1), [&](HWND dialog) {
            // The other program's title and counter change land while the dialog is open. So the
            // fit press's save must take in "Other Title", and only a typed text may replace it on
            // OK.
            other_program::Stores(kSettingsPath, L"ContactTitle_1", L"Other Title");
            other_program::RaisesCounter(kSettingsPath);
            Click(dialog, IDC_SHOW_FIT);
            if (!c.typed.empty()) SetDlgItemTextW(dialog, IDC_SHOW_TEXT, c.typed.c_str());
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(c.stored,
                  testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactTitle_1"));
        EXPECT_EQ(1u, Option(L"ContactFillType_1"));
    }
    // The hook is cleared so that later tests see the message boxes as usual.
    seams::SetMessageBoxHook(nullptr);
}

// A look button on a long list stores the one entry it changed, without reading the others:
// the registry calls of a press do not grow with the list. Before: each press read and merged
// the whole list, 16 values an entry, seconds on a list of thousands.
TEST_F(DisplayAsTest, ALookButtonStoresOnlyItsEntry) {
    // The same press is timed by registry calls on a list of 10 and one of 400. A press that read
    // the whole list would exceed the 10-entry count by far more than 20. The cfgid counter rising
    // by exactly one shows that the change was still announced.
    std::vector<long> calls;
    for (int entries : {10, 400}) {
        StoreList(NumberedContacts(entries));
        DeleteOption(L"ContactFillType_5");
        grid_->Load();
        const DWORD counter = Option(L"cfgid", 0);
        Run(*grid_->EntryAt(5), [&](HWND dialog) {
            RegistryCallCount count;
            ASSERT_TRUE(count.Watching());
            Click(dialog, IDC_SHOW_FIT);
            calls.push_back(count.Count());
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(1u, Option(L"ContactFillType_5"));
        EXPECT_EQ(counter + 1, Option(L"cfgid", 0)) << "the panels load the change";
    }
    ASSERT_EQ(2u, calls.size());
    EXPECT_LT(calls[1], calls[0] + 20) << calls[0] << " calls for 10 entries";
}

// An entry with id 0 is not a contact, so the dialog greys out "From contact".
TEST_F(DisplayAsTest, FromContactIsOfferedOnlyForAContact) {
    ContactEntry& options = AddEntry(0, L"Options");
    Run(options, [&](HWND dialog) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_SHOW_FROM_CONTACT)));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
}

}  // namespace
