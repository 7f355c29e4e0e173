/*
 * Exercises the about dialog by running it modally through a hook that fires once the dialog is
 * shown. The hook reads back what the embedded viewer received and displays, then posts IDOK to
 * end the modal loop. Before each test the fixture points the InstallFolder registry value at a
 * fixed folder and deletes the version file, so ItemStore starts with no version. TearDown clears
 * both the modal-dialog hook and the program-start hook so no test's lambda outlives its test. The
 * last test checks the placeholder replacement used to build the page.
 */
#include "about_dialog.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "about_page.h"
#include "dialog_snapshot.h"
#include "file_bytes.h"
#include "htmlview.h"
#include "item_store.h"
#include "modal_seam.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"

namespace {

const wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";
const wchar_t kInstallFolder[] = L"C:\\Launcher";
const wchar_t kVersionFile[] = L"C:\\Launcher\\MovarinLauncherVersion.bin";

// Values captured from the viewer while the dialog is open. The w and l fields start at 9, so
// reading back 0 or 1 shows that ViewSetting wrote them.
struct PageSeen {
    std::wstring source;
    std::wstring shown;
    bool complete = false;
    bool setting115 = false, setting116 = false;
    WPARAM w115 = 9, w116 = 9;
    LPARAM l115 = 9, l116 = 9;
    RECT view = {}, client = {};
};

class AboutDialogTest : public testing::Test {
protected:
    void SetUp() override {
        // Deleting the whole key tree first drops values left by earlier runs, so InstallFolder is
        // the only value ItemStore can find.
        testreg::DeleteTree(HKEY_CURRENT_USER, kInstallKey);
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", kInstallFolder);
        CreateDirectoryW(kInstallFolder, nullptr);
        // Absence of the version file is the starting state; tests that need a version write the
        // file themselves.
        DeleteFileW(kVersionFile);
    }
    void TearDown() override {
        fw::SetModalDialogHook(nullptr);
        seams::SetProgramStartHook(nullptr);
    }

    // Runs the page and reads back what its viewer received and shows.
    static PageSeen Show(const wchar_t* version, std::function<void(HWND, HWND)> more = nullptr) {
        PageSeen seen;
        // seen is captured by reference, which holds because the hook runs inside DoModal, before
        // Show returns it.
        fw::SetModalDialogHook([&](HWND d) {
            HWND view = FindWindowExW(d, nullptr, DISPLAYCLASS, nullptr);
            seen.source = htmlview::ReceivedSource(view);
            seen.shown = htmlview::ShownText(view);
            seen.complete = htmlview::SourceComplete(view);
            seen.setting115 = htmlview::ViewSetting(view, WM_USER + 115, &seen.w115, &seen.l115);
            seen.setting116 = htmlview::ViewSetting(view, WM_USER + 116, &seen.w116, &seen.l116);
            GetWindowRect(view, &seen.view);
            // A null source window means screen coordinates, so the viewer's screen rectangle
            // becomes dialog client coordinates, comparable with GetClientRect.
            MapWindowPoints(nullptr, d, reinterpret_cast<POINT*>(&seen.view), 2);
            GetClientRect(d, &seen.client);
            if (more) more(d, view);
            // The extra step may already have closed the dialog. The message is posted rather than
            // sent, so DoModal's loop handles it after the hook returns.
            if (IsWindow(d)) PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        CDialogAbout2 dialog(nullptr, version);
        EXPECT_EQ(IDOK, dialog.DoModal());
        return seen;
    }

    // When there is no line break, find yields npos and substr returns the whole text.
    static std::wstring FirstLine(const std::wstring& text) { return text.substr(0, text.find(L'\n')); }
};

TEST_F(AboutDialogTest, PageShowsTheProductNameWithTheVersionFromTheInstallFolder) {
    // A version number, a blank, a word and a number, then a line break.
    ASSERT_TRUE(WriteFileText(kVersionFile, "2.5 beta 7\r\n"));
    ItemStore store;
    const std::wstring version = store.VersionText();
    // Worked example: "2.5 beta 7\r\n" yields "2.5beta7", with both blanks and the line break
    // dropped.
    EXPECT_EQ(L"2.5beta7", version);

    const PageSeen seen = Show(version.c_str(), [](HWND d, HWND) {
        EXPECT_TRUE(FillsPhoneScreen(d));
        SaveDialogSnapshot(d, L"launcher_about");
    });
    EXPECT_TRUE(seen.complete);
    // The placeholder being gone from the source shows that the replacement ran.
    EXPECT_EQ(std::wstring::npos, seen.source.find(kVersionPlaceholder));
    EXPECT_NE(std::wstring::npos, seen.source.find(L"<title>Movarin Launcher about</title>"));
    EXPECT_EQ(L"Movarin Launcher 2.5beta7", FirstLine(seen.shown));
    // The view settings come before the text, with the values the about pages use.
    EXPECT_TRUE(seen.setting115);
    EXPECT_TRUE(seen.setting116);
    EXPECT_EQ(0u, seen.w115);
    EXPECT_EQ(0, seen.l115);
    EXPECT_EQ(0u, seen.w116);
    EXPECT_EQ(1, seen.l116);
    // The viewer fills the client area but for one pixel on every side.
    EXPECT_EQ(1, seen.view.left);
    EXPECT_EQ(1, seen.view.top);
    EXPECT_EQ(seen.client.right - 1, seen.view.right);
    EXPECT_EQ(seen.client.bottom - 1, seen.view.bottom);
}

TEST_F(AboutDialogTest, WithoutAVersionThePageShowsTheProductNameAlone) {
    ItemStore store;
    EXPECT_EQ(L"", store.VersionText());  // no version file
    EXPECT_EQ(L"Movarin Launcher", FirstLine(Show(store.VersionText().c_str()).shown));
    // A null version pointer gives the same first line as an empty version text.
    EXPECT_EQ(L"Movarin Launcher", FirstLine(Show(nullptr).shown));
}

TEST_F(AboutDialogTest, VersionFileIsReadOnceFoundButAgainWhileMissing) {
    ItemStore store;
    EXPECT_EQ(L"", store.VersionText());
    ASSERT_TRUE(WriteFileText(kVersionFile, "3.0\n"));
    EXPECT_EQ(L"3.0", store.VersionText());  // an empty text was not remembered
    ASSERT_TRUE(WriteFileText(kVersionFile, "4.0\n"));
    // Once a non-empty text has been read it is kept, so rewriting the file to 4.0 or deleting it
    // still yields 3.0.
    EXPECT_EQ(L"3.0", store.VersionText());
    DeleteFileW(kVersionFile);
    EXPECT_EQ(L"3.0", store.VersionText());
}

TEST_F(AboutDialogTest, TappingTheLinkStartsTheBrowserWithTheLinkAlone) {
    std::vector<std::pair<std::wstring, std::wstring>> starts;
    // Records the program path and command line instead of starting a process. It zeroes
    // PROCESS_INFORMATION so the caller gets no handles, and returns TRUE to report a start.
    seams::SetProgramStartHook([&](const wchar_t* path, const wchar_t* commandLine,
                                   PROCESS_INFORMATION* info) {
        starts.push_back({path, commandLine});
        *info = {};
        return TRUE;
    });
    std::wstring target;
    bool openAfterTap = false;
    Show(L"1.2", [&](HWND d, HWND view) {
        RECT link = {};
        ASSERT_TRUE(htmlview::LinkAt(view, 0, &link, &target));
        // A press and release two pixels inside the link's rectangle make one tap on it.
        SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(link.left + 2, link.top + 2));
        SendMessageW(view, WM_LBUTTONUP, 0, MAKELPARAM(link.left + 2, link.top + 2));
        openAfterTap = IsWindow(d) != FALSE;
    });
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(L"\\Windows\\iexplore.exe", starts[0].first);
    // The desktop form of the command line: the quoted program, then the target alone.
    EXPECT_EQ(L"\"\\Windows\\iexplore.exe\" " + target, starts[0].second);
    EXPECT_EQ(L"http://www.movarin.example/", target);
    EXPECT_TRUE(openAfterTap);
}

TEST_F(AboutDialogTest, BothSoftKeysClose) {
    // Each key gets its own dialog, and DoModal must return the command id that closed it.
    for (UINT key : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(key);
        fw::SetModalDialogHook([&](HWND d) { PostMessageW(d, WM_COMMAND, key, 0); });
        CDialogAbout2 dialog(nullptr, L"1");
        EXPECT_EQ(static_cast<INT_PTR>(key), dialog.DoModal());
    }
}

TEST(AboutPage, EveryPlaceholderTakesTheVersion) {
    // Every occurrence of the placeholder is replaced, and an empty version removes them all,
    // leaving the blanks around them.
    EXPECT_EQ(L"a 2.0 b 2.0", ReplaceVersion(L"a 1.01 b 1.01", L"1.01", L"2.0"));
    EXPECT_EQ(L"a  b ", ReplaceVersion(L"a 1.01 b 1.01", L"1.01", L""));
    // A version that holds the placeholder itself is not replaced again.
    EXPECT_EQ(L"x 1.01.1", ReplaceVersion(L"x 1.01", L"1.01", L"1.01.1"));
}

}  // namespace
