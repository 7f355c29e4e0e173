// The dialer's about page: its text with and without a version, and the guard values only
// with an owner.
#include <windows.h>

#include "about_dialog.h"
#include "dialer_fixture.h"
#include "dialog_driver.h"
#include "dialog_snapshot.h"

namespace {

using DialerAboutTest = DialerTest;

TEST_F(DialerAboutTest, ThePageCarriesTheVersionOrNothingAfterTheName) {
    // The version follows the name and then "<br>".
    EXPECT_NE(std::wstring::npos, DialerAboutPage(L"2.5").find(L"Movarin Dialer 2.5<br>"));
    const std::wstring bare = DialerAboutPage(L"");
    // An empty version still leaves the space before "<br>", and no default version appears.
    EXPECT_NE(std::wstring::npos, bare.find(L"Movarin Dialer <br>"));
    EXPECT_EQ(std::wstring::npos, bare.find(L"1.01"));
    EXPECT_NE(std::wstring::npos, bare.find(L"<title>Movarin Dialer about</title>"));
}

TEST_F(DialerAboutTest, OnlyAnOwnedPageWritesTheGuardValues) {
    for (SpeedDialGrid* owner : {static_cast<SpeedDialGrid*>(nullptr), grid_.get()}) {
        SCOPED_TRACE(owner ? "owned" : "no owner");
        // Both guard values are removed first, so whether they exist reflects this run only.
        DeleteOption(L"DialerAboutLastHWnd");
        DeleteOption(L"DialerAboutLastTimer");
        CDialogAbout about(owner, L"");
        HWND shown = nullptr;
        const INT_PTR result = RunModal(about, [&](HWND dialog) {
            shown = dialog;
            EXPECT_EQ(L"Movarin Dialer", TextOf(dialog));
            // The window handle is stored while the dialog is open only when the page has an
            // owner.
            EXPECT_EQ(owner != nullptr, HasOption(L"DialerAboutLastHWnd"));
            if (owner) {
                // The handle is cut down to 32 bits so it can be compared with the stored DWORD.
                EXPECT_EQ(DWORD(HandleToLong(dialog)), Option(L"DialerAboutLastHWnd"));
                EXPECT_TRUE(FillsPhoneScreen(dialog));
                EXPECT_TRUE(SaveDialogSnapshot(dialog, L"dialer_about_dialog"));
            }
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(IDOK, result);
        if (owner) {
            // After an owned dialog closes, both guard values remain stored but are set to zero.
            EXPECT_EQ(0u, Option(L"DialerAboutLastHWnd"));
            EXPECT_EQ(0u, Option(L"DialerAboutLastTimer"));
        } else {
            EXPECT_FALSE(HasOption(L"DialerAboutLastHWnd"));
        }
    }
}

}  // namespace
