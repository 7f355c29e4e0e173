// The dialer's options dialog: its lists and check boxes as stored, the row buttons following
// the Lines list, and the save on every way out.
#include <windows.h>

#include "counter_lock.h"
#include "dialer_dialog_ids.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_snapshot.h"
#include "options_dialog.h"
#include "other_program.h"
#include "stored_list.h"

namespace {

constexpr int kRowButtons[] = {IDC_OPTD_ROW1, IDC_OPTD_ROW2, IDC_OPTD_ROW3,
                               IDC_OPTD_ROW4, IDC_OPTD_ROW5, IDC_OPTD_ROW6,
                               IDC_OPTD_ROW7, IDC_OPTD_ROW8, IDC_OPTD_ROW9};

int Selection(HWND dialog, int list) {
    return int(SendDlgItemMessageW(dialog, list, LB_GETCURSEL, 0, 0));
}

std::wstring EntryText(HWND dialog, int list, int index) {
    wchar_t text[128] = {};
    SendDlgItemMessageW(dialog, list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

int VisibleRowButtons(HWND dialog) {
    int visible = 0;
    for (int id : kRowButtons) visible += IsWindowVisible(GetDlgItem(dialog, id)) ? 1 : 0;
    return visible;
}

int Width(HWND dialog, int id) {
    RECT r = {};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    return r.right - r.left;
}

class OptionsDialogTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
        StoreList(NumberedContacts(1));
        SetOption(L"cfgid", 20);
        grid_->Load();
    }
    INT_PTR Run(std::function<void(HWND)> whileOpen) {
        CDialogOptions dialog(grid_.get());
        return RunModal(dialog, std::move(whileOpen));
    }
};

// A stored value that no entry of its list offers selects nothing; leaving the dialog, or
// opening a row from it, keeps that value as it is.
TEST_F(OptionsDialogTest, StoredValuesOutsideTheListsSelectNothingAndStay) {
    const struct {
        const wchar_t* name;
        DWORD stored;
        int list;
    } values[] = {
        {L"Lines", 12, IDC_OPTD_LINES},
        {L"TextSize", 24, IDC_OPTD_TEXT_SIZE},
        {L"TextColor", 14, IDC_OPTD_TEXT_COLOR},
        {L"FillColor1", 99, IDC_OPTD_FILL1},
        {L"FillColor2", 0xFFFFFFFF, IDC_OPTD_FILL2},  // as an earlier build's save left it
    };
    for (const auto& value : values) SetOption(value.name, value.stored);
    HWND options = nullptr;
    int rowsOpened = 0;
    Run([&](HWND dialog) {
        if (options) {  // row 1's settings
            ++rowsOpened;
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        options = dialog;
        for (const auto& value : values)
            EXPECT_EQ(LB_ERR, Selection(dialog, value.list)) << value.name;
        EXPECT_EQ(1, VisibleRowButtons(dialog));
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_options_dialog"));
        Click(dialog, IDC_OPTD_ROW1);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(1, rowsOpened);
    for (const auto& value : values) EXPECT_EQ(value.stored, Option(value.name)) << value.name;
    EXPECT_EQ(20u, Option(L"cfgid")) << "nothing changed, nothing written";
}

TEST_F(OptionsDialogTest, FiveLinesShowFiveEqualRowButtonsWithinTheTimersPeriod) {
    SetOption(L"Lines", 1);
    Run([&](HWND dialog) {
        EXPECT_EQ(1, VisibleRowButtons(dialog));
        SendDlgItemMessageW(dialog, IDC_OPTD_LINES, LB_SETCURSEL, 5, 0);
        EXPECT_EQ(L"5 lines", EntryText(dialog, IDC_OPTD_LINES, 5));
        EXPECT_TRUE(PumpUntil(400, [&] { return VisibleRowButtons(dialog) == 5; }));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_OPTD_ROW5)));
        EXPECT_EQ(Width(dialog, IDC_OPTD_ROW1), Width(dialog, IDC_OPTD_ROW5));
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(5u, Option(L"Lines"));
}

TEST_F(OptionsDialogTest, DefaultSitsBetweenEightAndNineAndWritesZero) {
    SetOption(L"TextSize", 12);
    Run([&](HWND dialog) {
        EXPECT_EQ(L"8", EntryText(dialog, IDC_OPTD_TEXT_SIZE, 5));
        EXPECT_EQ(L"Default", EntryText(dialog, IDC_OPTD_TEXT_SIZE, 6));
        EXPECT_EQ(L"9", EntryText(dialog, IDC_OPTD_TEXT_SIZE, 7));
        EXPECT_EQ(L"12", EntryText(dialog, IDC_OPTD_TEXT_SIZE, Selection(dialog, IDC_OPTD_TEXT_SIZE)));
        SendDlgItemMessageW(dialog, IDC_OPTD_TEXT_SIZE, LB_SETCURSEL, 6, 0);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(0u, Option(L"TextSize"));
}

TEST_F(OptionsDialogTest, SmartphoneShowsDoubleTouchUncheckedAndTheBackKeySaves) {
    SetPlatform(L"Smartphone");
    SetOption(L"DoubleClick", 1);
    SetOption(L"Arrow", 0);
    SetOption(L"FillColor1", 3);
    Run([&](HWND dialog) {
        EXPECT_EQ(BST_UNCHECKED, IsDlgButtonChecked(dialog, IDC_OPTD_DOUBLECLICK));
        EXPECT_EQ(3, Selection(dialog, IDC_OPTD_FILL1));
        CheckDlgButton(dialog, IDC_OPTD_ARROWS, BST_CHECKED);
        // Back plays Escape in the focused control, which leaves the dialog.
        HWND list = GetDlgItem(dialog, IDC_OPTD_LANGUAGE);
        SetFocus(list);
        PostMessageW(list, WM_KEYDOWN, VK_ESCAPE, 1);
        PostMessageW(list, WM_KEYUP, VK_ESCAPE, 0xC0000001);
    });
    EXPECT_EQ(1u, Option(L"DoubleClick")) << "shown unchecked, not read here: not changed";
    EXPECT_EQ(1u, Option(L"Arrow"));
    EXPECT_EQ(3u, Option(L"FillColor1"));
    EXPECT_EQ(1033u, Option(L"LanguageID"));
    EXPECT_EQ(21u, Option(L"cfgid"));
    EXPECT_EQ(0, grid_->ReloadIfChanged()) << "this process's own save";
}

TEST_F(OptionsDialogTest, ARowButtonStoresTheLinesAndOpensThatRow) {
    SetOption(L"Lines", 1);
    SetOption(L"row1-GapX", 7);
    std::wstring rowGap;
    HWND options = nullptr;
    Run([&](HWND dialog) {
        if (options) {
            rowGap = ItemText(dialog, 256);  // the row settings dialog's horizontal gap
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        options = dialog;
        SendDlgItemMessageW(dialog, IDC_OPTD_LINES, LB_SETCURSEL, 3, 0);
        SendMessageW(dialog, WM_TIMER, 100, 0);
        Click(dialog, IDC_OPTD_ROW3);
        EXPECT_EQ(3u, Option(L"Lines")) << "written before the row opens";
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"7", rowGap) << "the new rows take the first row's geometry";
}

// Another program stores the row count and a fill colour while the dialog is open; the user
// changes one check box and leaves. What the other program stored stays, the check box is
// stored, and "cfgid" moves on once more. Closed untouched, the dialog writes nothing.
TEST_F(OptionsDialogTest, LeavingStoresOnlyWhatTheUserChanged) {
    for (bool toggle : {true, false}) {
        SCOPED_TRACE(toggle ? "a box changed" : "nothing changed");
        SetOption(L"Lines", 2);
        SetOption(L"FillColor1", 3);
        SetOption(L"Arrow", 0);
        grid_->Load();
        DWORD counter = 0;
        Run([&](HWND dialog) {
            other_program::Stores(kSettingsPath, L"Lines", 4);
            other_program::Stores(kSettingsPath, L"FillColor1", 5);
            other_program::RaisesCounter(kSettingsPath);
            counter = Option(L"cfgid");
            if (toggle) CheckDlgButton(dialog, IDC_OPTD_ARROWS, BST_CHECKED);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(4u, Option(L"Lines"));
        EXPECT_EQ(5u, Option(L"FillColor1"));
        EXPECT_EQ(toggle ? 1u : 0u, Option(L"Arrow"));
        EXPECT_EQ(toggle ? counter + 1 : counter, Option(L"cfgid"));
    }
}

// Another program holds the change counter's lock past the 2 s a raise waits: the option is
// stored, "cfgid" stays, and the user is told that the home screen may not show it yet.
// Before, the raise's failure was dropped without a word.
TEST_F(OptionsDialogTest, AnOptionWhoseCounterCannotBeRaisedIsStoredAndTold) {
    SetOption(L"Arrow", 0);
    grid_->Load();
    TakeBoxes();
    {
        CounterLockHeld lock;
        ASSERT_TRUE(lock.held());
        Run([&](HWND dialog) {
            CheckDlgButton(dialog, IDC_OPTD_ARROWS, BST_CHECKED);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
    }
    EXPECT_EQ(1u, Option(L"Arrow"));
    EXPECT_EQ(20u, Option(L"cfgid"));
    const std::vector<std::wstring> boxes = TakeBoxes();
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find(L"The change is stored, but the home screen may not show it yet.\n"))
        << testing::PrintToString(boxes[0]);
}

// An up-down's press as the control reports it to the dialog.
void PressSpinner(HWND dialog, int spin) {
    NMUPDOWN change = {};
    change.hdr.hwndFrom = GetDlgItem(dialog, spin);
    change.hdr.idFrom = UINT_PTR(spin);
    change.hdr.code = UDN_DELTAPOS;
    change.iDelta = 1;
    SendMessageW(dialog, WM_NOTIFY, WPARAM(spin), reinterpret_cast<LPARAM>(&change));
}

TEST_F(OptionsDialogTest, EachSpinnerStepsItsOwnListAndTheChoiceIsSaved) {
    struct Spinner {
        int list;
        int spin;
    };
    const Spinner spinners[] = {
        {IDC_OPTD_LANGUAGE, IDC_OPTD_LANGUAGE_SPIN},   {IDC_OPTD_LINES, IDC_OPTD_LINES_SPIN},
        {IDC_OPTD_TEXT_SIZE, IDC_OPTD_TEXT_SIZE_SPIN}, {IDC_OPTD_TEXT_COLOR, IDC_OPTD_TEXT_COLOR_SPIN},
        {IDC_OPTD_FILL1, IDC_OPTD_FILL1_SPIN},         {IDC_OPTD_FILL2, IDC_OPTD_FILL2_SPIN},
    };
    Run([&](HWND dialog) {
        for (const Spinner& pressed : spinners) {
            SCOPED_TRACE(pressed.spin);
            for (const Spinner& s : spinners) SendDlgItemMessageW(dialog, s.list, LB_SETCURSEL, 1, 0);
            PressSpinner(dialog, pressed.spin);
            for (const Spinner& s : spinners)
                EXPECT_EQ(s.list == pressed.list ? 2 : 1, Selection(dialog, s.list)) << s.list;
        }
        // The language list steps to its third entry, French, which the close stores.
        SendDlgItemMessageW(dialog, IDC_OPTD_LANGUAGE, LB_SETCURSEL, 1, 0);
        PressSpinner(dialog, IDC_OPTD_LANGUAGE_SPIN);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(1036u, Option(L"LanguageID"));
}

}  // namespace
