// The launcher on the stand-in Today screen, registered by regsvr32: a double tap on an item
// that opens a message box, another program saving the launcher's settings while the box is
// up (the Today item's timer and refresh queries go on under it), and the box answered. The
// screen must come through with the new settings shown and no fault raised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ce_calls/ce_window.h"
#include "child_process.h"
#include "host_test_support.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "stand_in_home.h"

namespace {

constexpr wchar_t kSettings[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kItems[] = L"Software\\Movarin\\Launcher\\default";
constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";

struct Item {
    DWORD kind;
    const wchar_t* file;
};

void WriteItems(const std::vector<Item>& items) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kItems);
    for (size_t i = 0; i < items.size(); ++i) {
        const std::wstring key = std::wstring(kItems) + L"\\" + std::to_wstring(i);
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", items[i].kind);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"file", items[i].file);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", items[i].file);
    }
    testreg::WriteDword(HKEY_CURRENT_USER, kItems, L"cnt", DWORD(items.size()));
}

// What another program's save does: the values, then the change counter.
void SaveAsAnotherProgram(int lines, const std::vector<Item>& items) {
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"Lines", DWORD(lines));
    WriteItems(items);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"cfgid",
                        testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"cfgid", 0) + 1);
}

// Rows of 36 pixels: "Lines", or with automatic rows six items to a row of 240 pixels.
int RowsHeight(int lines, size_t items) {
    return 36 * (lines > 0 ? lines : int(items + 5) / 6);
}

int Height(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

// Waits up to `ms` for the item window's height to satisfy `done`.
template <typename Done>
bool WaitForHeight(HWND item, Done done, DWORD ms) {
    const DWORD start = GetTickCount();
    while (!done(Height(item))) {
        if (GetTickCount() - start >= ms) return false;
        Sleep(20);
    }
    return true;
}

// The Today screen's refresh rounds whose queries its items have answered; ~0u when the
// screen does not answer.
DWORD RefreshRounds(HWND screen) {
    static const UINT message = RegisterWindowMessageW(kTodayRefreshRoundsMessage);
    DWORD_PTR rounds = 0;
    if (!SendMessageTimeoutW(screen, message, 0, 0, SMTO_NORMAL, 5000, &rounds)) return ~0u;
    return static_cast<DWORD>(rounds);
}

// Waits up to `ms` for `rounds` more refresh rounds than `from` to have been answered.
bool WaitForRefreshRounds(HWND screen, DWORD from, DWORD rounds, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        const DWORD now = RefreshRounds(screen);
        if (now != ~0u && now >= from + rounds) return true;
        if (GetTickCount() - start >= ms) return false;
        Sleep(50);
    }
}

void Tap(HWND item, int x, int y) {
    PostMessageW(item, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(item, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

class TodayBoxTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        standin::InstallHome();
        standin::SetPlatform(L"PocketPC");
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", hosttest::BinDir());
        ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + hosttest::BinDir() +
                                       L"Tilegrid.dll\""));
    }
    void SetUp() override {
        // Quiet taps, rows of 36-pixel slots, and a second tap that activates.
        for (const wchar_t* name : {L"Sound1", L"Sound2", L"Vibra1", L"Vibra2"})
            testreg::WriteDword(HKEY_CURRENT_USER, kSettings, name, 0);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"DoubleClick", 1);
        for (const wchar_t* name : {L"row1-GapX", L"row1-GapY"})
            testreg::WriteDword(HKEY_CURRENT_USER, kSettings, name, 4);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"row1-IconSize", 32);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"row1-Align", 2);
    }
};

TEST_F(TodayBoxTest, TheScreenSurvivesASettingsChangeUnderEveryBoxATapOpens) {
    const std::vector<Item> softResets(9, Item{27, L"MovarinReset"});
    const std::vector<Item> missedCalls(30, Item{16, L"MovarinCalls"});
    std::vector<Item> setupFirst = softResets;
    setupFirst[0] = {0, L"mlsetup"};
    const std::vector<Item> setupAlone = {{0, L"mlsetup"}};

    struct Case {
        const char* what;
        std::vector<Item> items;
        int lines;
        int taps;  // 2: the second tap activates; 1: a press on the empty view
        const wchar_t* caption;
        bool startsNothing;  // the install folder holds no Tilerun
        int linesSaved;
        std::vector<Item> itemsSaved;
    } cases[] = {
        {"soft reset asks, rows 3 to 1", softResets, 3, 2, L"Movarin Launcher", false, 1,
         softResets},
        {"missed calls, automatic rows of 30 items to 6", missedCalls, 0, 2, L"Movarin Launcher",
         false, 0, std::vector<Item>(missedCalls.begin(), missedCalls.begin() + 6)},
        {"the setup item fails to start, rows 3 to 1", setupFirst, 3, 2, L"Movarin Error", true,
         1, setupFirst},
        {"the empty view fails to start the setup, then items come", setupAlone, 3, 1,
         L"Movarin Error", true, 3, softResets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"Lines", DWORD(c.lines));
        WriteItems(c.items);
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder",
                             c.startsNothing ? L"C:\\Nowhere" : hosttest::BinDir());

        testprog::RunningProgram screen(hosttest::BinDir() + L"todayhost.exe", L"");
        ASSERT_TRUE(screen.started());
        HWND item = FindWindowExW(screen.window(), nullptr, L"MovarinLauncherClass", nullptr);
        ASSERT_TRUE(item);
        // Loaded: the item is as high as its rows (32 while it waits).
        // The empty view (a press on it, not a tap of an item) takes one row whatever "Lines" holds.
        const int loaded = c.taps == 1 ? RowsHeight(1, 1) : RowsHeight(c.lines, c.items.size());
        ASSERT_TRUE(WaitForHeight(item, [&](int h) { return h == loaded; }, 10000))
            << Height(item);
        // The rows learn where they are when they are painted; a tap before finds none.
        RedrawWindow(item, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        for (int i = 0; i < c.taps; ++i) Tap(item, 20, 18);
        const HWND box = testprog::WaitForWindow(screen.pid(), c.caption, 10000);
        ASSERT_TRUE(box) << "no box";

        const DWORD roundsBefore = RefreshRounds(screen.window());
        ASSERT_NE(~0u, roundsBefore) << "the screen does not answer under the box";
        SaveAsAnotherProgram(c.linesSaved, c.itemsSaved);
        // Under the box the item's timer runs, and the Today screen's refresh queries come
        // every 250 ms: a dozen rounds of them (3 s at the least, longer on a loaded machine)
        // must be answered before the box is.
        ASSERT_TRUE(WaitForRefreshRounds(screen.window(), roundsBefore, 12, 60000))
            << RefreshRounds(screen.window()) - roundsBefore << " rounds";
        ASSERT_TRUE(IsWindow(box)) << "the box went by itself";
        testprog::PostCommand(box, IDCANCEL);

        // The new settings show once the tap has been handled.
        const int saved = RowsHeight(c.linesSaved, c.itemsSaved.size());
        EXPECT_TRUE(WaitForHeight(item, [&](int h) { return h == saved; }, 10000))
            << Height(item);
        EXPECT_TRUE(testprog::Answers(screen.window(), 5000));
        PostMessageW(screen.window(), WM_CLOSE, 0, 0);
        EXPECT_EQ(0u, screen.WaitForExit(10000)) << "3: a fault was raised";
    }
}

}  // namespace
