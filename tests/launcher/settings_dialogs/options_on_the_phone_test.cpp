// The launcher's options dialog as a person meets it on the stand-in phone: Tilerun opens the
// details, their Options command the options dialog in Tilerun's process, and the test presses
// through it and reads what it stored.
#include <windows.h>

#include <gtest/gtest.h>

#include "details_dialog_ids.h"
#include "opener_phone.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "settings_dialogs_res.h"

namespace {

using namespace openerphone;

DWORD Setting(const wchar_t* name) {
    return testreg::ReadDword(HKEY_CURRENT_USER, kLauncherKey, name, 0xDEADBEEF);
}

class OptionsOnThePhone : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(SetUpPhone()); }
    void TearDown() override { CloseSuiteDialogs(); }
};

// A stored row count that the Lines list does not offer shows no entry chosen; a row's button
// and its row settings closed untouched then store nothing, however the options close. Before,
// the row button stored the list's "nothing chosen" as "Lines" 0xFFFFFFFF, automatic rows.
TEST_F(OptionsOnThePhone, ARowButtonStoresNoRowCountWhenNoneIsChosen) {
    for (UINT close : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(close == IDOK ? "OK" : "Cancel");
        testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"Lines", 25);
        const DWORD counter = Setting(L"cfgid");
        EXPECT_EQ(0u, WithLaunchersDetails([&](HWND details, DWORD pid) {
            HWND options = OpenWith(details, IDC_DETAILS_OPTIONS, pid, {details});
            ASSERT_NE(nullptr, options);
            EXPECT_EQ(LB_ERR, SendDlgItemMessageW(options, IDC_OPT_LINES, LB_GETCURSEL, 0, 0));
            HWND row = OpenWith(options, IDC_OPT_ROW1, pid, {details, options});
            ASSERT_NE(nullptr, row);
            testprog::PostCommand(row, IDCANCEL);
            EXPECT_TRUE(GoneWithin(row, kPatience));
            testprog::PostCommand(options, close);
            EXPECT_TRUE(GoneWithin(options, kPatience));
        }));
        EXPECT_EQ(25u, Setting(L"Lines"));
        EXPECT_EQ(counter, Setting(L"cfgid"));
    }
}

}  // namespace
