// The dialer's row settings dialog: the row's four values written as read on closing, the copy
// to rows 1 to 11, and "Cyclically".
#include <windows.h>

#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_snapshot.h"
#include "row_settings_look.h"
#include "settings_dialogs_res.h"
#include "stored_list.h"

namespace {

class DialerRowSettingsTest : public DialerTest {
protected:
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"LanguageID", 1033);
        SetOption(L"Lines", 3);
        SetOption(L"cfgid", 4);
    }
    void RunOnRow(int rowNumber, std::function<void(HWND)> whileOpen) {
        fw::SetModalDialogHook(std::move(whileOpen));
        RunDialerRowSettings(*grid_, rowNumber);
        fw::SetModalDialogHook(nullptr);
    }
};

// The row shows its values with row 1's as fallbacks; closing stores the one field the user
// changed and leaves the others as stored (a fallback shown is no choice).
TEST_F(DialerRowSettingsTest, ClosingWritesWhatTheUserChangedAndItsCounterIsTheGridsOwn) {
    SetOption(L"row1-GapX", 6);
    SetOption(L"row1-GapY", 5);
    SetOption(L"row1-IconSize", 40);
    SetOption(L"row3-Align", 4);
    SetOption(L"row3-GapX", 2000);  // out of range: row 1's
    StoreList(NumberedContacts(1));
    SetOption(L"cfgid", 4);
    grid_->Load();
    std::wstring align;
    RunOnRow(3, [&](HWND dialog) {
        EXPECT_EQ(L"Movarin Dialer", TextOf(dialog));
        wchar_t text[64] = {};
        const LRESULT selected = SendDlgItemMessageW(dialog, IDC_ROW_ALIGN, LB_GETCURSEL, 0, 0);
        SendDlgItemMessageW(dialog, IDC_ROW_ALIGN, LB_GETTEXT, selected, LPARAM(text));
        align = text;
        EXPECT_EQ(5, int(SendDlgItemMessageW(dialog, IDC_ROW_ALIGN, LB_GETCOUNT, 0, 0)));
        EXPECT_TRUE(FillsPhoneScreen(dialog));
        EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_row_settings_dialog"));
        EXPECT_EQ(6, int(GetDlgItemInt(dialog, IDC_ROW_GAPX, nullptr, TRUE)));
        EXPECT_EQ(5, int(GetDlgItemInt(dialog, IDC_ROW_GAPY, nullptr, TRUE)));
        SetDlgItemInt(dialog, IDC_ROW_GAPY, 7, TRUE);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(L"Cyclically", align);
    EXPECT_EQ(4u, Option(L"row3-Align"));
    EXPECT_EQ(2000u, Option(L"row3-GapX"));
    EXPECT_EQ(7u, Option(L"row3-GapY"));
    EXPECT_FALSE(HasOption(L"row3-IconSize"));
    EXPECT_EQ(5u, Option(L"cfgid"));
    EXPECT_EQ(0, grid_->ReloadIfChanged()) << "the raised counter is the grid's own";
}

TEST_F(DialerRowSettingsTest, CopyToAllRowsStopsAtRowEleven) {
    SetOption(L"row12-GapX", 3);
    RunOnRow(12, [&](HWND dialog) {
        SetDlgItemInt(dialog, IDC_ROW_GAPX, 9, FALSE);
        Click(dialog, IDC_ROW_COPY_ALL);
        SetDlgItemInt(dialog, IDC_ROW_GAPX, 3, FALSE);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    for (int row = 1; row <= 11; ++row)
        EXPECT_EQ(9u, Option((L"row" + std::to_wstring(row) + L"-GapX").c_str())) << row;
    EXPECT_EQ(3u, Option(L"row12-GapX")) << "row 12 keeps its own";
}

}  // namespace
