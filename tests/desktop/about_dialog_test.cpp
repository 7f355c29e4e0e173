// The desktop's about page: the product name and the version from the desktop's install
// folder, the viewer inset by one pixel as the dialog's size changes, and the guard values.
#include "desktop_about_dialog.h"

#include <string>

#include "desktop_fixture.h"
#include "desktop_ids.h"
#include "dialog_snapshot.h"
#include "file_bytes.h"
#include "homeframe_home.h"
#include "htmlview.h"
#include "registry_sandbox.h"

namespace {

// SetUp writes this key's "InstallFolder" as kDesktopFolder, so the about page reads kVersionFile
// from that folder and writing the file changes the version shown.
constexpr wchar_t kDesktopInstallKey[] = L"Software\\MovarinDesktop\\Desktop";
constexpr wchar_t kDesktopFolder[] = L"C:\\Desktop";
constexpr wchar_t kVersionFile[] = L"C:\\Desktop\\MovarinDesktopVersion.bin";

// Text before the first line feed. With no line feed, find returns npos and substr keeps the whole
// text: "A\nB" gives "A" and "A" gives "A".
std::wstring FirstLine(const std::wstring& text) { return text.substr(0, text.find(L'\n')); }

// The dialog's first child window of the DISPLAYCLASS class, or null when there is none.
HWND ViewOf(HWND dialog) { return FindWindowExW(dialog, nullptr, DISPLAYCLASS, nullptr); }

// GetWindowRect gives screen coordinates; MapWindowPoints with a null source reads the RECT as two
// POINTs and converts both corners into the dialog's client coordinates. A view inset by one pixel
// therefore gives left 1 and top 1.
RECT ViewRectIn(HWND dialog) {
    RECT view = {};
    GetWindowRect(ViewOf(dialog), &view);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&view), 2);
    return view;
}

class DesktopAboutTest : public DesktopTest {
protected:
    // The base SetUp runs first so the shared keys are clean. The install key is deleted before it
    // is written so that no value from an earlier test survives, and the version file is deleted
    // so every test starts without one. CreateDirectoryW's failure when the folder already exists
    // is ignored.
    void SetUp() override {
        DesktopTest::SetUp();
        testreg::DeleteTree(HKEY_CURRENT_USER, kDesktopInstallKey);
        testreg::WriteString(HKEY_CURRENT_USER, kDesktopInstallKey, L"InstallFolder",
                             kDesktopFolder);
        CreateDirectoryW(kDesktopFolder, nullptr);
        DeleteFileW(kVersionFile);
    }

    // The text the page shows, opened as DoDetails(1000) opens it.
    std::wstring ShownThroughTheObject(std::function<void(HWND)> more = nullptr) {
        // A new object on each call, so nothing one call reads can be kept for the next.
        raii::ComPtr<IHomeframeHome> desktop;
        EXPECT_EQ(S_OK, HomeframeHome::CreateInstance(__uuidof(IHomeframeHome), desktop.put_void()));
        std::wstring shown;
        // The hook reads the text, runs the extra checks and then posts IDOK. The posted message
        // ends the modal loop only after the hook returns, so everything is read while the dialog
        // is still shown.
        RunModal([&] {
            LONG ignored = 0;
            desktop->DoDetails(0, 1000, &ignored);
        }, [&](HWND d) {
            shown = htmlview::ShownText(ViewOf(d));
            if (more) more(d);
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        return shown;
    }
};

TEST_F(DesktopAboutTest, ShowsTheNameWithTheVersionFromTheDesktopsInstallFolder) {
    // A version number followed by a blank, a carriage return and a line feed.
    ASSERT_TRUE(WriteFileText(kVersionFile, "1.5 \r\n"));
    std::wstring source;
    const std::wstring shown = ShownThroughTheObject([&](HWND d) {
        source = htmlview::ReceivedSource(ViewOf(d));
        EXPECT_TRUE(FillsPhoneScreen(d));
        SaveDialogSnapshot(d, L"desktop_about");
    });
    // The blank and the carriage return and line feed after "1.5" are dropped, leaving a single
    // space between the name and the version.
    EXPECT_EQ(L"Movarin Desktop 1.5", FirstLine(shown));
    EXPECT_NE(std::wstring::npos, source.find(L"<title>Movarin Desktop</title>"));
    // The received source must not contain "1.01" or any "href".
    EXPECT_EQ(std::wstring::npos, source.find(L"1.01"));
    EXPECT_EQ(std::wstring::npos, source.find(L"href"));
}

// The version file's text shows as the file has it: markup and entities in it are text.
TEST_F(DesktopAboutTest, MarkupInTheVersionFileShowsAsWritten) {
    // Each row pairs a version file's text with the first line expected; the markup and entities
    // reach the shown text unchanged.
    const struct {
        const char* file;
        const wchar_t* shown;
    } rows[] = {
        {"<b>2.0</b>", L"Movarin Desktop <b>2.0</b>"},
        {"2.0&lt;beta&gt;", L"Movarin Desktop 2.0&lt;beta&gt;"},
        {"2.0<br>3.0&amp;", L"Movarin Desktop 2.0<br>3.0&amp;"},
    };
    // Every row rewrites the file and opens the page through a new object, so no row sees the text
    // of an earlier one.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        ASSERT_TRUE(WriteFileText(kVersionFile, row.file));
        EXPECT_EQ(row.shown, FirstLine(ShownThroughTheObject()));
    }
}

TEST_F(DesktopAboutTest, WithoutAVersionFileTheNameStandsAlone) {
    EXPECT_EQ(L"Movarin Desktop", FirstLine(ShownThroughTheObject()));
    // An empty text is not kept: a file that appears later is read by the same object.
    raii::ComPtr<IHomeframeHome> desktop;
    // A single object serves both rounds.
    ASSERT_EQ(S_OK, HomeframeHome::CreateInstance(__uuidof(IHomeframeHome), desktop.put_void()));
    std::vector<std::wstring> lines;
    // Round 0 opens with no file and then writes "2.0"; round 1 opens through the same object and
    // must show "2.0". That proves the empty result of round 0 was not kept. The write after round
    // 1 changes nothing that is checked.
    for (int round = 0; round < 2; ++round) {
        RunModal([&] {
            LONG ignored = 0;
            desktop->DoDetails(0, 1000, &ignored);
        }, [&](HWND d) {
            lines.push_back(FirstLine(htmlview::ShownText(ViewOf(d))));
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        ASSERT_TRUE(WriteFileText(kVersionFile, "2.0"));
    }
    EXPECT_EQ((std::vector<std::wstring>{L"Movarin Desktop", L"Movarin Desktop 2.0"}), lines);
}

TEST_F(DesktopAboutTest, ViewKeepsItsOnePixelBorderAsTheDialogChangesSize) {
    RECT before = {}, after = {}, client = {};
    std::wstring softKey;
    DWORD stampedWindow = 0;
    HWND seen = nullptr;
    RunModal([&] {
        CDialogAbout about(nullptr, L"3.1");
        about.DoModal();
    }, [&](HWND d) {
        seen = d;
        // Read while the dialog is open: the stamped handle must be this dialog's own handle.
        stampedWindow = Value(kDesktopKey, L"DialogAboutLastHWnd");
        before = ViewRectIn(d);
        // The screen turns: the dialog gets narrower and taller.
        RECT window = {};
        GetWindowRect(d, &window);
        // Half the width and 40 pixels more height; the last argument asks the window to repaint.
        MoveWindow(d, window.left, window.top, (window.right - window.left) / 2,
                   window.bottom - window.top + 40, TRUE);
        after = ViewRectIn(d);
        GetClientRect(d, &client);
        HWND bar = MenuBarOf(d);
        wchar_t text[32] = {};
        TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
        info.pszText = text;
        info.cchText = 32;
        // Only when the dialog has a bar is the text of its IDOK button read. Without a bar `text`
        // stays empty, and the "OK" check below fails.
        if (bar) SendMessageW(bar, TB_GETBUTTONINFOW, IDOK, reinterpret_cast<LPARAM>(&info));
        softKey = text;
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    // Left and top of 1 before the move, and right and bottom one short of the new client size
    // after it, keep a one-pixel border on every side. The changed right edge shows that the
    // resize reached the view.
    EXPECT_EQ(1, before.left);
    EXPECT_EQ(1, before.top);
    EXPECT_EQ(client.right - 1, after.right);
    EXPECT_EQ(client.bottom - 1, after.bottom);
    EXPECT_NE(before.right, after.right);
    EXPECT_EQ(L"OK", softKey);
    // The handle is compared truncated to 32 bits, as the DWORD value holds it. Once the dialog
    // has closed, both guard values are back to 0.
    EXPECT_EQ(DWORD(HandleToLong(seen)), stampedWindow);
    EXPECT_EQ(0u, Value(kDesktopKey, L"DialogAboutLastHWnd"));
    EXPECT_EQ(0u, Value(kDesktopKey, L"DialogAboutLastTimer"));
}

}  // namespace
