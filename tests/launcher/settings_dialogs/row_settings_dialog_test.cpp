// The row settings dialog driven as a person would: soft key, Back key, spinner, typing.
#include "row_settings_dialog.h"

#include <commctrl.h>

#include <string>

#include "dialog_controls.h"
#include "dialog_snapshot.h"
#include "icon_row_settings.h"
#include "settings_dialog_fixture.h"
#include "settings_dialogs_res.h"
#include "shell.h"

namespace {

// Runs the row settings dialog modally on one row of the launcher's settings key, through a
// SettingsKey and an IconRowSettings that live only as long as RunOnRow, and acts on it from
// inside through the whileOpen callback. The helpers act as a person would: Type sets an edit's
// text directly, and ClickSpin presses and releases one arrow of an up-down near its end. Each
// test reads what the dialog shows and closes it, by a posted command, WM_CLOSE or a Back-key
// WM_HOTKEY. It then checks which row values and which cfgid the key holds. Looping cases call
// SetUp again for each case.
class RowSettingsDialogTest : public SettingsDialogTest {
protected:
    // Runs the dialog on row `rowIndex` of the launcher's settings key.
    INT_PTR RunOnRow(int rowIndex, std::function<void(HWND)> whileOpen) {
        SettingsKey key(L"Launcher", L"Movarin");
        IconRowSettings row(&key, rowIndex);
        CDialogOptionsRows dialog(nullptr, &row);
        return RunModal(dialog, std::move(whileOpen));
    }

    static void Type(HWND dialog, int id, const wchar_t* text) {
        SetDlgItemTextW(dialog, id, text);
    }

    // Clicks the right (or left) arrow of a horizontal up-down.
    static void ClickSpin(HWND dialog, int id, bool right) {
        HWND spin = GetDlgItem(dialog, id);
        RECT r = {};
        GetClientRect(spin, &r);
        // Two pixels in from the chosen end, at mid-height, lands on that arrow; for a spinner 30
        // pixels wide the right arrow is hit at x 28.
        const LPARAM at = MAKELPARAM(right ? r.right - 2 : 2, r.bottom / 2);
        SendMessageW(spin, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(spin, WM_LBUTTONUP, 0, at);
    }
};

// Each way out of the dialog shows the row as it reads, with the out-of-range gap replaced by
// the first row's and the missing one by the default; closed untouched, it writes nothing.
TEST_F(RowSettingsDialogTest, EveryWayOfClosingUntouchedShowsTheRowAsReadAndWritesNothing) {
    struct Way {
        const char* name;
        INT_PTR result;
        std::function<void(HWND)> close;
    };
    const Way ways[] = {
        {"soft key", IDCANCEL, [](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); }},
        {"OK command", IDOK, [](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); }},
        // Back on the list (not an edit) plays Escape, which cancels the dialog.
        {"Back key on the list", IDCANCEL,
         [](HWND d) {
             // The focus goes on the alignment list first, since Back in an edit deletes a
             // character instead, as the Back key test below shows.
             SetFocus(GetDlgItem(d, IDC_ROW_ALIGN));
             // The Back key arrives as WM_HOTKEY, with VK_TBACK in the high word of lParam.
             SendMessageW(d, WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK));
         }},
        {"close box", IDCANCEL, [](HWND d) { PostMessageW(d, WM_CLOSE, 0, 0); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        SetUp();
        // Row 3 (index 2) holds an out-of-range gap X of 2000, no gap Y, alignment 1 and icon size
        // 48, while row 1's gap X is 6.
        PutSetting(L"Lines", 3);
        PutSetting(L"cfgid", 7);
        PutSetting(L"row1-GapX", 6);
        PutSetting(L"row3-GapX", 2000);
        PutSetting(L"row3-Align", 1);
        PutSetting(L"row3-IconSize", 48);
        std::wstring shownGapX, shownGapY, shownSize, shownAlign;
        const INT_PTR result = RunOnRow(2, [&](HWND d) {
            shownGapX = ItemText(d, IDC_ROW_GAPX);
            shownGapY = ItemText(d, IDC_ROW_GAPY);
            shownSize = ItemText(d, IDC_ROW_ICONSIZE);
            shownAlign = SelectedText(d, IDC_ROW_ALIGN);
            way.close(d);
        });
        EXPECT_EQ(way.result, result);
        // Gap X 2000 shows row 1's 6 and the missing gap Y shows the default 4, as IconRowSettings
        // reads them.
        EXPECT_EQ(L"6", shownGapX);
        EXPECT_EQ(L"4", shownGapY);
        EXPECT_EQ(L"48", shownSize);
        EXPECT_EQ(L"In the middle", shownAlign);
        EXPECT_EQ(1u, Setting(L"row3-Align"));
        // Nothing is written back: the out-of-range and missing values stay as stored, and cfgid
        // stays 7.
        EXPECT_EQ(2000u, Setting(L"row3-GapX"));
        EXPECT_EQ(0xDEADBEEFu, Setting(L"row3-GapY"));
        EXPECT_EQ(48u, Setting(L"row3-IconSize"));
        EXPECT_EQ(6u, Setting(L"row1-GapX"));
        EXPECT_EQ(7u, Setting(L"cfgid"));
    }
}

TEST_F(RowSettingsDialogTest, EditedValuesAreWrittenAsTypedAndAnEmptyFieldAsZero) {
    PutSetting(L"Lines", 2);
    // Row 2 stores alignment 3, which the spinner comment below calls To the right.
    PutSetting(L"row2-Align", 3);
    std::wstring afterSpin;
    RunOnRow(1, [&](HWND d) {
        // The spinner's right arrow cycles from "To the right" round to "By width".
        ClickSpin(d, IDC_ROW_ALIGN_SPIN, true);
        afterSpin = SelectedText(d, IDC_ROW_ALIGN);
        // An empty gap X is stored as 0, as the checks below show.
        Type(d, IDC_ROW_GAPX, L"");
        Type(d, IDC_ROW_GAPY, L"1200");  // beyond the up-down's range: no check here
        Type(d, IDC_ROW_ICONSIZE, L"20");
        // The dialog closes with Cancel, yet the alignment and all three edits are stored.
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"By width", afterSpin);
    // By width is stored as 0: the spinner wrapped from 3 round to 0.
    EXPECT_EQ(0u, Setting(L"row2-Align"));
    EXPECT_EQ(0u, Setting(L"row2-GapX"));
    EXPECT_EQ(1200u, Setting(L"row2-GapY"));
    EXPECT_EQ(20u, Setting(L"row2-IconSize"));
}

// An alignment list without a selection holds no choice: neither closing nor copying to all
// rows stores an alignment.
TEST_F(RowSettingsDialogTest, NoAlignmentSelectedStoresNoAlignment) {
    RunOnRow(0, [&](HWND d) {
        // LB_SETCURSEL with -1 clears the selection.
        SendDlgItemMessageW(d, IDC_ROW_ALIGN, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        // Sent rather than posted, so the copy runs before OK is posted.
        SendMessageW(d, WM_COMMAND, IDC_ROW_COPY_ALL, 0);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    // Checks rows 1 to 20, the range the copy covers in the next test.
    for (int row = 1; row <= 20; ++row)
        EXPECT_EQ(0xDEADBEEFu, Setting((L"row" + std::to_wstring(row) + L"-Align").c_str()))
            << "row " << row;
}

TEST_F(RowSettingsDialogTest, CopyToAllRowsWritesTwentyRowsAndClosingWritesTheRowAgain) {
    PutSetting(L"Lines", 5);
    PutSetting(L"cfgid", 0);
    DWORD cfgidAfterCopy = 0, row20AfterCopy = 0;
    RunOnRow(4, [&](HWND d) {
        // Entry 2 is selected, which is stored as alignment 2.
        SendDlgItemMessageW(d, IDC_ROW_ALIGN, LB_SETCURSEL, 2, 0);
        Type(d, IDC_ROW_GAPX, L"9");
        Type(d, IDC_ROW_GAPY, L"11");
        Type(d, IDC_ROW_ICONSIZE, L"40");
        Click(d, IDC_ROW_COPY_ALL);
        // Read while the dialog is still open, to see what the copy alone wrote.
        cfgidAfterCopy = Setting(L"cfgid");
        row20AfterCopy = Setting(L"row20-GapY");
        EXPECT_TRUE(IsWindow(d)) << "the dialog stays open after copying";
        // Changed after the copy, so closing writes 12 to this dialog's row only.
        Type(d, IDC_ROW_GAPX, L"12");
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    // The copy raises cfgid from 0 to 1, and closing raises it once more, to 2.
    EXPECT_EQ(1u, cfgidAfterCopy);
    EXPECT_EQ(11u, row20AfterCopy);
    for (int row = 1; row <= 20; ++row) {
        SCOPED_TRACE(row);
        const std::wstring n = std::to_wstring(row);
        EXPECT_EQ(2u, Setting((L"row" + n + L"-Align").c_str()));
        // Row 5 (index 4) is the dialog's own row and gets the later 12; the copy left 9 in every
        // other row.
        EXPECT_EQ(row == 5 ? 12u : 9u, Setting((L"row" + n + L"-GapX").c_str()));
        EXPECT_EQ(11u, Setting((L"row" + n + L"-GapY").c_str()));
        EXPECT_EQ(40u, Setting((L"row" + n + L"-IconSize").c_str()));
    }
    // Row 21 lies past the copy's twenty rows.
    EXPECT_EQ(0xDEADBEEFu, Setting(L"row21-GapX"));
    EXPECT_EQ(2u, Setting(L"cfgid"));
}

TEST_F(RowSettingsDialogTest, BackKeyInAnEditDeletesACharacterAndKeepsTheDialogOpen) {
    PutSetting(L"row1-GapX", 12);
    std::wstring afterBack;
    bool stillOpen = false;
    RunOnRow(0, [&](HWND d) {
        HWND edit = GetDlgItem(d, IDC_ROW_GAPX);
        SetFocus(edit);
        // The caret sits after the second character of 12, so Back deletes the 2.
        SendMessageW(edit, EM_SETSEL, 2, 2);
        SendMessageW(d, WM_HOTKEY, 0, MAKELPARAM(0, VK_TBACK));
        // Pumps for 50 ms before reading the edit, so the Back key's effect has arrived.
        PumpFor(50);
        afterBack = TextOf(edit);
        stillOpen = IsWindowVisible(d) != FALSE;
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"1", afterBack);
    EXPECT_TRUE(stillOpen);
    // Cancel still stores the edited value 1.
    EXPECT_EQ(1u, Setting(L"row1-GapX"));
}

TEST_F(RowSettingsDialogTest, PocketPcArrowKeysCycleTheAlignmentAndMoveTheFocus) {
    SetPlatform(L"PocketPC");
    PutSetting(L"row1-Align", 3);
    std::wstring afterRight, afterLeft;
    HWND focusUp = nullptr, focusDown = nullptr, iconSize = nullptr, gapX = nullptr;
    LRESULT dialogCode = 0;
    RunOnRow(0, [&](HWND d) {
        HWND list = GetDlgItem(d, IDC_ROW_ALIGN);
        // The list asks for arrow keys, which is how Left and Right reach it inside a dialog.
        dialogCode = SendMessageW(list, WM_GETDLGCODE, 0, 0);
        // From alignment 3 (To the right), Right wraps to By width and Left wraps back.
        SendMessageW(list, WM_KEYDOWN, VK_RIGHT, 0);
        afterRight = SelectedText(d, IDC_ROW_ALIGN);
        SendMessageW(list, WM_KEYDOWN, VK_LEFT, 0);
        afterLeft = SelectedText(d, IDC_ROW_ALIGN);
        SetFocus(list);
        // Up from the list moves the focus to the icon size edit, and Down moves it to gap X; the
        // focus is put back on the list before each key.
        SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
        focusUp = GetFocus();
        SetFocus(list);
        SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
        focusDown = GetFocus();
        iconSize = GetDlgItem(d, IDC_ROW_ICONSIZE);
        gapX = GetDlgItem(d, IDC_ROW_GAPX);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(DLGC_WANTARROWS, dialogCode & DLGC_WANTARROWS);
    EXPECT_EQ(L"By width", afterRight);
    EXPECT_EQ(L"To the right", afterLeft);
    EXPECT_EQ(iconSize, focusUp);
    EXPECT_EQ(gapX, focusDown);
}

TEST_F(RowSettingsDialogTest, TextsAreTranslatedAtInitAndRangeHintsAreNot) {
    // The language is set before the dialog opens, so its texts are translated at init.
    SetLanguage(1049);
    std::wstring copy, align, hint, firstEntry, softKey;
    RunOnRow(0, [&](HWND d) {
        copy = ItemText(d, IDC_ROW_COPY_ALL);
        align = ItemText(d, IDC_ROW_ALIGN_LABEL);
        hint = ItemText(d, IDC_ROW_ICONSIZE_HINT);
        wchar_t text[64] = {};
        SendDlgItemMessageW(d, IDC_ROW_ALIGN, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(text));
        firstEntry = text;
        softKey = SoftKeyText(d, IDCANCEL);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"\u0412\u0441\u0435\u043c \u0440\u044f\u0434\u0430\u043c", copy);
    EXPECT_EQ(L"Align:", align);  // no translation in the table: the template text stays
    // The range hint keeps its template text.
    EXPECT_EQ(L"(4...999)", hint);
    EXPECT_EQ(L"\u041f\u043e \u0448\u0438\u0440\u0438\u043d\u0435", firstEntry);
    EXPECT_EQ(L"\u0414\u0430", softKey);
}

TEST_F(RowSettingsDialogTest, ARowWithoutAStoreShowsFallbacksAndWritesNothing) {
    PutSetting(L"cfgid", 3);
    // A row with no key: the dialog shows fallback values and has nowhere to write.
    IconRowSettings row(nullptr, 0);
    CDialogOptionsRows dialog(nullptr, &row);
    std::wstring size, gap;
    RunModal(dialog, [&](HWND d) {
        size = ItemText(d, IDC_ROW_ICONSIZE);
        gap = ItemText(d, IDC_ROW_GAPX);
        Click(d, IDC_ROW_COPY_ALL);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    // The icon size falls back to 32 and the gap to 0. The copy button writes no rows and leaves
    // cfgid at 3.
    EXPECT_EQ(L"32", size);
    EXPECT_EQ(L"0", gap);
    EXPECT_EQ(3u, Setting(L"cfgid"));
    EXPECT_EQ(0xDEADBEEFu, Setting(L"row1-GapX"));
}

TEST_F(RowSettingsDialogTest, ListAndCopyButtonReachTheRightEdgeAndAScreenshotIsWritten) {
    RECT client = {}, list = {}, spin = {}, button = {};
    bool shot = false;
    RunOnRow(0, [&](HWND d) {
        GetClientRect(d, &client);
        GetControlRect(IDC_ROW_ALIGN, &list, d);
        GetControlRect(IDC_ROW_ALIGN_SPIN, &spin, d);
        GetControlRect(IDC_ROW_COPY_ALL, &button, d);
        EXPECT_TRUE(FillsPhoneScreen(d));
        shot = SaveDialogSnapshot(d, L"launcher_row_settings_dialog");
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    // The spinner ends one pixel short of the client's right edge, and the list ends where the
    // spinner starts. The copy button reaches the same edge as the spinner.
    EXPECT_EQ(client.right - 1, spin.right);
    EXPECT_EQ(spin.left, list.right);
    EXPECT_EQ(client.right - 1, button.right);
    EXPECT_TRUE(shot);
}

// The alignment list shows its selected entry whole and no sliver of the next, on either
// screen (this program runs on 240 x 320 and on 480 x 640).
TEST_F(RowSettingsDialogTest, TheAlignmentListShowsWholeEntries) {
    RECT client = {}, entry = {};
    LRESULT itemHeight = 0;
    RunOnRow(0, [&](HWND d) {
        HWND list = GetDlgItem(d, IDC_ROW_ALIGN);
        GetClientRect(list, &client);
        itemHeight = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
        const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
        SendMessageW(list, LB_GETITEMRECT, WPARAM(selected), reinterpret_cast<LPARAM>(&entry));
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_GT(itemHeight, 0);
    EXPECT_GE(client.bottom, entry.bottom) << "the selected entry is cut";
    // The list's client height holds a whole number of entries, so no partial entry shows. For
    // example, 48 pixels with entries of 16 gives exactly three.
    EXPECT_EQ(0, client.bottom % itemHeight)
        << client.bottom << " pixels for entries of " << itemHeight;
}

}  // namespace
