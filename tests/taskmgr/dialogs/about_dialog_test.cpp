// The task manager's about page: what its viewer receives, its one soft key and the re-open
// guard it keeps while it is open.
#include "task_about_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "dialog_guard.h"
#include "dialog_snapshot.h"
#include "htmlview.h"
#include "memory_dib.h"
#include "modal_seam.h"
#include "registry_sandbox.h"
#include "settings_key.h"

namespace {

// The key holding the about page's guard values; SetUp deletes it, so any value read while the
// page is open was written by that page.
constexpr wchar_t kTaskKey[] = L"Software\\Movarin\\TaskManager";

// What the hook reads while the page is open, kept by value because the dialog and its controls
// are gone once DoModal returns.
struct PageSeen {
    std::wstring source;
    std::wstring shown;
    int softKeys = 0;
    std::wstring okText;
    // Read with a fallback of 0, so a value the page never wrote reads as 0.
    DWORD guardWindow = 0, guardTick = 0;
    HWND dialog = nullptr;
    // The viewer's rectangle is stored in the dialog's client coordinates so that it can be
    // compared with the client rectangle.
    RECT view = {}, client = {};
};

class TaskAboutTest : public testing::Test {
protected:
    void SetUp() override { testreg::DeleteTree(HKEY_CURRENT_USER, kTaskKey); }
    // Clears the hook even when a test fails midway, so that the next test's dialog is not driven
    // by a lambda whose captures are gone.
    void TearDown() override { fw::SetModalDialogHook(nullptr); }

    // The hook runs once the page shows: it reads the viewer, the soft keys and the guard values,
    // runs `more`, then posts `closeWith` so that DoModal returns. Capturing `seen` by reference
    // works because DoModal runs entirely inside this call.
    static PageSeen Show(const wchar_t* version, UINT closeWith = IDOK,
                         std::function<void(HWND)> more = nullptr) {
        PageSeen seen;
        fw::SetModalDialogHook([&](HWND d) {
            seen.dialog = d;
            HWND view = FindWindowExW(d, nullptr, DISPLAYCLASS, nullptr);
            seen.source = htmlview::ReceivedSource(view);
            seen.shown = htmlview::ShownText(view);
            GetWindowRect(view, &seen.view);
            // Two POINTs cover the rectangle's corners, turning screen coordinates into the
            // dialog's client coordinates.
            MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&seen.view), 2);
            GetClientRect(d, &seen.client);
            HWND bar = MenuBarOf(d);
            seen.softKeys = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
            wchar_t text[64] = {};
            TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
            info.pszText = text;
            info.cchText = 64;
            // TB_GETBUTTONINFOW gives -1 when the bar has no IDOK button, and okText then stays
            // empty.
            if (SendMessageW(bar, TB_GETBUTTONINFOW, IDOK, reinterpret_cast<LPARAM>(&info)) >= 0)
                seen.okText = text;
            seen.guardWindow = testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"DialogAboutLastHWnd", 0);
            seen.guardTick = testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"DialogAboutLastTimer", 0);
            if (more) more(d);
            // Posted, not sent, so the close is handled by the dialog's own loop after the hook
            // returns.
            PostMessageW(d, WM_COMMAND, closeWith, 0);
        });
        TaskAboutDialog dialog(nullptr, version);
        dialog.DoModal();
        // Cleared here as well, so that a later DoModal in the same test does not reach this
        // hook's locals.
        fw::SetModalDialogHook(nullptr);
        return seen;
    }
};

TEST_F(TaskAboutTest, PageShowsTheVersionWithItsBlanksAndLineBreak) {
    const PageSeen seen = Show(L"2.5 beta\r\n", IDOK, [](HWND d) {
        EXPECT_TRUE(FillsPhoneScreen(d));
        SaveDialogSnapshot(d, L"taskmgr_about");
    });
    EXPECT_NE(std::wstring::npos, seen.source.find(L"<title>Movarin Resource Manager about</title>"));
    EXPECT_NE(std::wstring::npos, seen.source.find(L"Movarin Resource Manager 2.5 beta\r\n<br>"));
    EXPECT_EQ(std::wstring::npos, seen.source.find(kVersionPlaceholder));
    EXPECT_EQ(std::wstring::npos, seen.source.find(L"background-image")) << "no background picture";
    // The viewer fills the client area but for one pixel on every side.
    EXPECT_EQ(1, seen.view.left);
    EXPECT_EQ(1, seen.view.top);
    EXPECT_EQ(seen.client.right - 1, seen.view.right);
    EXPECT_EQ(seen.client.bottom - 1, seen.view.bottom);
}

// A version is shown as its file has it: a "<" in it is text, and its blanks wrap the line to
// the page's width instead of running off it.
TEST_F(TaskAboutTest, AVersionWithALessThanSignAndBlanksIsShownWholeWithinThePage) {
    // Counts every pixel the viewer changed to the right of its own client width.
    int drawnPast = 0;
    const PageSeen seen = Show(L"2.5< beta build for the phone", IDOK, [&](HWND d) {
        HWND view = FindWindowExW(d, nullptr, DISPLAYCLASS, nullptr);
        RECT client = {};
        GetClientRect(view, &client);
        // Three times the viewer's width, all green: any pixel not green at x >= client.right was
        // drawn past the page's edge.
        MemoryDib dib(3 * client.right, client.bottom, RGB(0, 0xFF, 0));
        SendMessageW(view, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dib.dc()), PRF_CLIENT);
        for (int y = 0; y < dib.height(); ++y)
            for (int x = client.right; x < dib.width(); ++x)
                drawnPast += dib.At(x, y) != RGB(0, 0xFF, 0);
    });
    std::wstring words = seen.shown;
    // Line breaks from wrapping become blanks, so that the whole sentence matches wherever the
    // viewer wrapped it.
    std::replace(words.begin(), words.end(), L'\n', L' ');
    EXPECT_EQ(0u, words.find(L"Movarin Resource Manager 2.5< beta build for the phone \u00A9 "))
        << testing::PrintToString(seen.shown);
    EXPECT_NE(std::wstring::npos, seen.shown.find(L"phone\n\u00A9 Movarin"))
        << "the notice keeps its own line";
    EXPECT_NE(std::wstring::npos, seen.shown.find(L'\n')) << "the version's line is wrapped";
    EXPECT_EQ(0, drawnPast) << "pixels drawn past the page's right edge";
}

TEST_F(TaskAboutTest, WithoutAVersionThePageShowsTheProductNameAlone) {
    const PageSeen seen = Show(nullptr);
    EXPECT_EQ(L"Movarin Resource Manager", seen.shown.substr(0, seen.shown.find(L'\n')));
}

TEST_F(TaskAboutTest, OneSoftKeyClosesThePage) {
    const PageSeen seen = Show(L"1");
    EXPECT_EQ(1, seen.softKeys);
    EXPECT_EQ(L"Ok", seen.okText);
    // Back (Escape) ends it too, as Cancel.
    fw::SetModalDialogHook([](HWND d) { PostMessageW(d, WM_COMMAND, IDCANCEL, 0); });
    TaskAboutDialog dialog(nullptr, L"1");
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
}

TEST_F(TaskAboutTest, OpenPageKeepsItsGuardFreshAndClearsItWhenItGoes) {
    DWORD afterTick = 0;
    const PageSeen seen = Show(L"1", IDOK, [&](HWND d) {
        // A 1 is planted before the tick, so that any write by the timer would show in afterTick.
        testreg::WriteDword(HKEY_CURRENT_USER, kTaskKey, L"DialogAboutLastTimer", 1);
        SendMessageW(d, WM_TIMER, 100, 0);
        afterTick = testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"DialogAboutLastTimer", 0);
    });
    // The guard holds the dialog's handle as a DWORD.
    EXPECT_EQ(static_cast<DWORD>(HandleToLong(seen.dialog)), seen.guardWindow);
    EXPECT_NE(0u, seen.guardTick);
    EXPECT_EQ(1u, afterTick) << "a timer tick writes nothing; the heartbeat is stored when asked";
    // The fallback 9 tells a missing value from a stored one: reading 0 means the value is kept
    // and set to 0.
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"DialogAboutLastHWnd", 9));
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"DialogAboutLastTimer", 9));
}

}  // namespace
