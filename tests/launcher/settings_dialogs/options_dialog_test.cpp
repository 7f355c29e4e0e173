// The options dialog driven as a person would, and what it leaves in the launcher's key.
#include "options_dialog.h"

#include <commctrl.h>

#include <vector>

#include "dialog_controls.h"
#include "dialog_snapshot.h"
#include "item_store.h"
#include "registry_sandbox.h"
#include "settings_dialog_fixture.h"
#include "settings_dialogs_res.h"
#include "translation.h"

namespace {

// Runs the launcher's options dialog modally on top of SettingsDialogTest, using an ItemStore that
// has already saved its item list so that cfgid starts at 1. Each test acts on the dialog from
// inside, through the whileOpen callback given to Run: it reads controls, clicks, selects or
// types, then posts IDOK or IDCANCEL to close the dialog. Afterwards the test checks what landed
// in the launcher's key, in particular which options were written and how far cfgid rose. When a
// row button opens a row settings dialog over the options dialog, the same callback is called
// again for it, and a counter tells the calls apart. Row button n is kRowButtons[n - 1].
constexpr int kRowButtons[19] = {
    IDC_OPT_ROW1,  IDC_OPT_ROW2,  IDC_OPT_ROW3,  IDC_OPT_ROW4,  IDC_OPT_ROW5,
    IDC_OPT_ROW6,  IDC_OPT_ROW7,  IDC_OPT_ROW8,  IDC_OPT_ROW9,  IDC_OPT_ROW10,
    IDC_OPT_ROW11, IDC_OPT_ROW12, IDC_OPT_ROW13, IDC_OPT_ROW14, IDC_OPT_ROW15,
    IDC_OPT_ROW16, IDC_OPT_ROW17, IDC_OPT_ROW18, IDC_OPT_ROW19,
};

class OptionsDialogTest : public SettingsDialogTest {
protected:
    void SetUp() override {
        SettingsDialogTest::SetUp();
        // A fresh store each time SetUp runs. The looping tests call SetUp once per case, so every
        // case gets its own store.
        store_ = std::make_unique<ItemStore>();
        store_->LoadItemList(store_->Items());
        store_->SaveItemList(true);  // a stored list to keep; cfgid is now 1
    }

    // A new dialog object for each call, so a second Run in the same test opens the dialog afresh;
    // the language test relies on this to see its stored choice.
    INT_PTR Run(std::function<void(HWND)> whileOpen) {
        CMovarinLauncherProperties2Dlg dialog(store_.get());
        return RunModal(dialog, std::move(whileOpen));
    }

    static std::vector<int> VisibleRowButtons(HWND d) {
        std::vector<int> rows;
        // Collects the numbers, 1 to 19 in order, of the row buttons visible right now.
        for (int n = 1; n <= 19; ++n)
            if (IsWindowVisible(GetDlgItem(d, kRowButtons[n - 1]))) rows.push_back(n);
        return rows;
    }

    static void SelectLines(HWND d, int lines) {
        SendDlgItemMessageW(d, IDC_OPT_LINES, LB_SETCURSEL, lines, 0);  // entry k is k lines
    }

    std::unique_ptr<ItemStore> store_;
};

TEST_F(OptionsDialogTest, CheckBoxDefaultsFollowThePlatform) {
    struct Case {
        const char* name;
        const wchar_t* platform;
        // DoubleClick, Animation, ToolTip, Vibra1, Sound1, Vibra2, Sound2
        bool checked[7];
    };
    const Case cases[] = {
        {"Smartphone", L"Smartphone", {false, true, true, false, true, false, true}},
        {"Pocket PC", L"PocketPC", {true, true, true, true, false, true, true}},
        // An unknown platform has both bits and so takes the Pocket PC branch.
        {"other platform", L"Desktop", {true, true, true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again so that each platform case starts from the fixture's state with a newly
        // saved item list.
        SetUp();
        SetPlatform(c.platform);
        bool shown[7] = {};
        Run([&](HWND d) {
            for (int i = 0; i < 7; ++i)
                shown[i] = IsDlgButtonChecked(d, kOptionCheckBoxes[i].controlId) == BST_CHECKED;
            // Posted rather than sent, so the dialog closes from its own message loop once the
            // callback has returned.
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(c.checked[i], shown[i]);
        }
        // Cancel writes none of them.
        EXPECT_EQ(0xDEADBEEFu, Setting(L"Sound1"));
    }
}

TEST_F(OptionsDialogTest, OkStoresOnlyTheChangedOptionsKeepsTheItemsAndRaisesCfgid) {
    // Sound2 is stored off and ToolTip on, so each click below flips a stored value.
    PutSetting(L"Sound2", 0);
    PutSetting(L"ToolTip", 1);
    // The item count written by SetUp's save. It is compared after OK to show that the items were
    // kept.
    const DWORD storedItems = testreg::ReadDword(HKEY_CURRENT_USER,
                                                 L"Software\\Movarin\\Launcher\\default", L"cnt", 0);
    const INT_PTR result = Run([&](HWND d) {
        Click(d, IDC_OPT_SOUND2);   // off -> on
        Click(d, IDC_OPT_TOOLTIP);  // on -> off
        SelectLines(d, 3);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(3u, Setting(L"Lines"));
    EXPECT_EQ(1u, Setting(L"Sound2"));
    EXPECT_EQ(0u, Setting(L"ToolTip"));
    // What the user left as shown stays as stored: missing values stay defaults.
    EXPECT_EQ(0xDEADBEEFu, Setting(L"LanguageID"));
    EXPECT_EQ(0xDEADBEEFu, Setting(L"DoubleClick"));
    EXPECT_EQ(0xDEADBEEFu, Setting(L"Sound1"));
    EXPECT_EQ(0xDEADBEEFu, Setting(L"Animation"));
    // SetUp's save left cfgid at 1; this OK raises it once, to 2.
    EXPECT_EQ(2u, Setting(L"cfgid"));
    EXPECT_EQ(storedItems, testreg::ReadDword(HKEY_CURRENT_USER,
                                              L"Software\\Movarin\\Launcher\\default", L"cnt", 0));
    // Guards the comparison above, which would also hold if no items had been stored at all.
    EXPECT_LT(0u, storedItems);
}

TEST_F(OptionsDialogTest, CancelWritesNothing) {
    Run([&](HWND d) {
        Click(d, IDC_OPT_SOUND2);
        SelectLines(d, 4);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(0xDEADBEEFu, Setting(L"Lines"));
    EXPECT_EQ(0xDEADBEEFu, Setting(L"Sound2"));
    // Cancel leaves cfgid at the 1 that SetUp's save left.
    EXPECT_EQ(1u, Setting(L"cfgid"));
}

// A "Lines" no entry offers (an imported settings file) is shown as no choice; OK without a
// choice leaves it as stored, for the home screen reads it as the nearest number it offers.
TEST_F(OptionsDialogTest, LinesOutsideTheListSelectsNothingShowsOneButtonAndOkKeepsIt) {
    // The Lines list has no entry for 25.
    PutSetting(L"Lines", 25);
    std::wstring selected;
    std::vector<int> rows;
    Run([&](HWND d) {
        selected = SelectedText(d, IDC_OPT_LINES);
        rows = VisibleRowButtons(d);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(L"<none>", selected);
    // With no entry chosen, only row button 1 shows, as it does for automatic rows.
    EXPECT_EQ(std::vector<int>{1}, rows);
    EXPECT_EQ(25u, Setting(L"Lines"));
    // Unlike OK after real changes, OK with nothing chosen leaves cfgid at 1.
    EXPECT_EQ(1u, Setting(L"cfgid"));
}

TEST_F(OptionsDialogTest, ChoosingFiveLinesShowsFiveEqualButtonsWithinTheTimerPeriod) {
    std::vector<int> rows;
    std::vector<RECT> rects(5);
    RECT client = {};
    Run([&](HWND d) {
        SelectLines(d, 5);
        // Pumping for 400 ms gives the dialog's timer time to show and place the buttons before
        // they are read.
        PumpFor(400);
        rows = VisibleRowButtons(d);
        for (int n = 0; n < 5; ++n) GetControlRect(kRowButtons[n], &rects[n], d);
        GetClientRect(d, &client);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), rows);
    const int width = rects[0].right - rects[0].left;
    // The five buttons share the width from the first button's left edge to one pixel short of the
    // client's right edge, rounded down. For example, with left 4 and client right 241, (241 - 1 -
    // 4) / 5 = 47.
    EXPECT_EQ((client.right - 1 - rects[0].left) / 5, width);
    for (int n = 1; n < 5; ++n) {
        SCOPED_TRACE(n);
        // Each button starts exactly where the previous one ends, with the same width and the same
        // top, so there are no gaps.
        EXPECT_EQ(rects[n - 1].right, rects[n].left);
        EXPECT_EQ(width, rects[n].right - rects[n].left);
        EXPECT_EQ(rects[0].top, rects[n].top);
    }
}

TEST_F(OptionsDialogTest, RowButtonStoresLinesAtOnceAndEditsItsRowEvenWhenCancelled) {
    // Row 1 stores gap X 7 and row 3 gap X 5; the two row dialogs opened below show these in that
    // order.
    PutSetting(L"Lines", 2);
    PutSetting(L"row1-GapX", 7);
    PutSetting(L"row3-GapX", 5);
    std::vector<std::wstring> shownGaps;
    int opened = 0;
    Run([&](HWND d) {
        // The first call is the options dialog. The later calls, with opened at 2 and 3, are the
        // row dialogs opened by its row buttons.
        if (opened++ == 0) {
            // "Auto grow": only button 1 shows, and it edits the first row.
            SelectLines(d, 0);
            PumpFor(400);
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_OPT_ROW3)));
            // The row dialog for row 1 opens here and is handled by the next call of this
            // callback.
            Click(d, IDC_OPT_ROW1);
            SelectLines(d, 3);
            PumpFor(400);
            Click(d, IDC_OPT_ROW3);
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        // A row settings dialog, opened over the options dialog.
        shownGaps.push_back(ItemText(d, IDC_ROW_GAPX));
        EXPECT_FALSE(IsWindowEnabled(GetParent(d)) && GetParent(d)) << "its parent is disabled";
        // Row 3 has no gap of its own and shows the first row's; a different one is the
        // user's choice for row 3 alone.
        SetDlgItemTextW(d, IDC_ROW_GAPY, opened == 2 ? L"13" : L"14");
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ((std::vector<std::wstring>{L"7", L"5"}), shownGaps);
    EXPECT_EQ(3u, Setting(L"Lines"));  // written by the row button; Cancel leaves it
    EXPECT_EQ(13u, Setting(L"row1-GapY"));
    EXPECT_EQ(14u, Setting(L"row3-GapY"));
    EXPECT_EQ(3u, Setting(L"cfgid"));  // one raise per row settings dialog
}

TEST_F(OptionsDialogTest, ANewLanguageTakesEffectInTheNextDialogWithoutARestart) {
    std::wstring before, after, softKey, autoGrow;
    Run([&](HWND d) {
        before = ItemText(d, IDC_OPT_TOOLTIP);
        // Selects the entry whose item data is 1049, wherever it sits in the list.
        const LRESULT count = SendDlgItemMessageW(d, IDC_OPT_LANGUAGE, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i)
            if (SendDlgItemMessageW(d, IDC_OPT_LANGUAGE, LB_GETITEMDATA, i, 0) == 1049)
                SendDlgItemMessageW(d, IDC_OPT_LANGUAGE, LB_SETCURSEL, i, 0);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(1049u, Setting(L"LanguageID"));
    // A second dialog in the same process already shows the new texts: the ToolTip check box, the
    // Cancel soft key and the Lines list's first entry.
    Run([&](HWND d) {
        after = ItemText(d, IDC_OPT_TOOLTIP);
        softKey = SoftKeyText(d, IDCANCEL);
        wchar_t text[64] = {};
        SendDlgItemMessageW(d, IDC_OPT_LINES, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        autoGrow = text;
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"ToolTip", before);
    EXPECT_EQ(L"\u041f\u043e\u0434\u0441\u043a\u0430\u0437\u043a\u0438", after);
    EXPECT_EQ(L"\u041e\u0442\u043c\u0435\u043d\u0430", softKey);
    EXPECT_EQ(L"\u0410\u0432\u0442\u043e", autoGrow);
}

TEST_F(OptionsDialogTest, LanguageNamesAreShownInTheirOwnLanguageAndTheCurrentOneIsSelected) {
    SetLanguage(1036);
    std::vector<std::wstring> names;
    std::wstring selected;
    Run([&](HWND d) {
        const LRESULT count = SendDlgItemMessageW(d, IDC_OPT_LANGUAGE, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            wchar_t text[64] = {};
            SendDlgItemMessageW(d, IDC_OPT_LANGUAGE, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            names.push_back(text);
        }
        selected = SelectedText(d, IDC_OPT_LANGUAGE);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    // The list order is fixed, with English first and Korean last; the wrapping test below relies
    // on this.
    const std::vector<std::wstring> expected = {
        L"English", L"\u0420\u0443\u0441\u0441\u043a\u0438\u0439", L"Francais", L"Chinese",
        L"German", L"Italiano", L"Portuguese", L"Japanese", L"Spanish", L"Greek", L"Korean"};
    EXPECT_EQ(expected, names);
    EXPECT_EQ(L"Francais", selected);
}

TEST_F(OptionsDialogTest, PocketPcListKeysCycleWithWrapAndMoveTheFocus) {
    // The arrow-key handling of the lists is checked on the Pocket PC platform.
    SetPlatform(L"PocketPC");
    std::wstring afterLeft, afterRight;
    HWND downFromLanguage = nullptr, upFromLines = nullptr, downFromLines = nullptr,
         upFromLanguage = nullptr;
    HWND lines = nullptr, language = nullptr, row1 = nullptr, vibra2 = nullptr;
    Run([&](HWND d) {
        language = GetDlgItem(d, IDC_OPT_LANGUAGE);
        lines = GetDlgItem(d, IDC_OPT_LINES);
        row1 = GetDlgItem(d, IDC_OPT_ROW1);
        vibra2 = GetDlgItem(d, IDC_OPT_VIBRA2);
        SendMessageW(language, LB_SETCURSEL, 0, 0);
        // Left from entry 0 wraps to the last entry, Korean; Right from there wraps back to
        // English.
        SendMessageW(language, WM_KEYDOWN, VK_LEFT, 0);
        afterLeft = SelectedText(d, IDC_OPT_LANGUAGE);
        SendMessageW(language, WM_KEYDOWN, VK_RIGHT, 0);
        afterRight = SelectedText(d, IDC_OPT_LANGUAGE);
        SetFocus(language);
        // Up and Down on these lists move the focus instead. From Language, Down goes to Lines and
        // Up wraps to the Vibra2 check box. From Lines, Up goes to Language and Down to row button
        // 1.
        SendMessageW(language, WM_KEYDOWN, VK_DOWN, 0);
        downFromLanguage = GetFocus();
        SendMessageW(language, WM_KEYDOWN, VK_UP, 0);
        upFromLanguage = GetFocus();
        SendMessageW(lines, WM_KEYDOWN, VK_UP, 0);
        upFromLines = GetFocus();
        SendMessageW(lines, WM_KEYDOWN, VK_DOWN, 0);
        downFromLines = GetFocus();
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"Korean", afterLeft);
    EXPECT_EQ(L"English", afterRight);
    EXPECT_EQ(lines, downFromLanguage);
    EXPECT_EQ(vibra2, upFromLanguage);
    EXPECT_EQ(language, upFromLines);
    EXPECT_EQ(row1, downFromLines);
}

TEST_F(OptionsDialogTest, TheSpinnerStepsTheLinesList) {
    PutSetting(L"Lines", 19);
    std::wstring afterRight;
    Run([&](HWND d) {
        HWND spin = GetDlgItem(d, IDC_OPT_LINES_SPIN);
        RECT r = {};
        GetClientRect(spin, &r);
        // A press two pixels inside the right edge, at mid-height, lands on the spinner's right
        // arrow.
        const LPARAM at = MAKELPARAM(r.right - 2, r.bottom / 2);
        SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(spin, WM_LBUTTONUP, 0, at);
        afterRight = SelectedText(d, IDC_OPT_LINES);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(L"Auto grow", afterRight);
    EXPECT_EQ(0u, Setting(L"Lines"));
}

TEST_F(OptionsDialogTest, WithoutAViewTheTemplateStaysUnfilledAndOkWritesNothing) {
    // No store is given: the dialog runs on its bare template, with nothing filled in.
    CMovarinLauncherProperties2Dlg dialog(nullptr);
    LRESULT entries = -1;
    std::wstring softKey;
    const INT_PTR result = RunModal(dialog, [&](HWND d) {
        entries = SendDlgItemMessageW(d, IDC_OPT_LINES, LB_GETCOUNT, 0, 0);
        softKey = SoftKeyText(d, IDOK);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(0, entries);
    EXPECT_EQ(L"<no soft key>", softKey);
    // OK closes with IDOK, yet it stores no Lines and leaves cfgid at 1.
    EXPECT_EQ(0xDEADBEEFu, Setting(L"Lines"));
    EXPECT_EQ(1u, Setting(L"cfgid"));
}

TEST_F(OptionsDialogTest, SoftKeysAndAScreenshot) {
    std::wstring ok, cancel;
    bool shot = false;
    Run([&](HWND d) {
        // Four lines are chosen before the soft keys are read and the screenshot is taken.
        SelectLines(d, 4);
        PumpFor(400);
        ok = SoftKeyText(d, IDOK);
        cancel = SoftKeyText(d, IDCANCEL);
        EXPECT_TRUE(FillsPhoneScreen(d));
        shot = SaveDialogSnapshot(d, L"launcher_options_dialog");
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"OK", ok);
    EXPECT_EQ(L"Cancel", cancel);
    EXPECT_TRUE(shot);
}

}  // namespace
