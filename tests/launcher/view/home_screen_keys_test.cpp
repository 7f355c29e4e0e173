// The arrow keys on the launcher panel of a home screen of 240 x 320, the panel on its own
// view driven as a Today item's window drives it (a timer event at the period the panel asks
// for, a paint when it asks for one): when the keys stop, the selected item comes into view
// and is highlighted within moments, however far the keys went, and a Right press past the
// last item goes to the first one.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "device_state/device_state.h"
#include "launcher_home.h"
#include "launcher_test_items.h"
#include "panel_driver.h"
#include "platform_type.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"

namespace {

constexpr int kWidth = 240;
constexpr int kHeight = 320;
// 32-pixel icons with 8-pixel gaps: cells of 40, six to a screen's width.
constexpr int kCell = 40;
constexpr DWORD kHighlight = 0x285AC8;  // the host's COLOR_HOMEHIGHLIGHT as a pixel

using HomePanel = PanelDriver<MovarinLauncherHome, IMovarinLauncherHome>;

class HomeScreenKeys : public ::testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherSettingsPath);
        SilenceLauncherFeedback();
        SetLauncherOption(L"Lines", 1);
        SetLauncherOption(L"row1-IconSize", 32);
        SetLauncherOption(L"row1-GapX", 8);
        SetLauncherOption(L"row1-GapY", 8);
        SetLauncherOption(L"row1-Align", 0);
        seams::SetProgramStartHook([this](const wchar_t*, const wchar_t* commandLine,
                                          PROCESS_INFORMATION* info) {
            started_ = commandLine ? commandLine : L"";
            *info = {};
            return TRUE;
        });
        // A failed start must not wait for a person.
        seams::SetMessageBoxHook([](HWND, const wchar_t*, const wchar_t*, UINT) { return IDOK; });
    }
    void TearDown() override {
        seams::SetProgramStartHook({});
        seams::SetMessageBoxHook({});
        device::DeleteValue(L"PlatformType");
        platform_type_internal::ResetCaches();
    }
    static void SetPlatform(const wchar_t* platform) {
        device::WriteString(L"PlatformType", platform);
        platform_type_internal::ResetCaches();
    }

    // The item that the action key starts: the selected one; -1 when none starts.
    int SelectedItem(HomePanel& panel) {
        started_.clear();
        panel.Action();
        const size_t at = started_.find(L"cplmain.cpl,");
        return at == std::wstring::npos ? -1 : std::stoi(started_.substr(at + 12)) - 1;
    }
    // The columns of the row painted in the highlight colour: [first, last], or
    // {-1, -1} when nothing is highlighted.
    static std::pair<int, int> HighlightedColumns(HomePanel& panel) {
        panel.surface().FillPixels(0);
        panel.Paint();
        GdiFlush();
        std::pair<int, int> columns{-1, -1};
        for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if ((panel.surface().bits()[y * kWidth + x] & 0xFFFFFF) != kHighlight) continue;
                if (columns.first < 0 || x < columns.first) columns.first = x;
                columns.second = std::max(columns.second, x);
            }
        return columns;
    }

    std::wstring started_;
};

struct KeysCase {
    const char* name;
    const wchar_t* platform;
    int items;
    int presses;
    int selected;
};

const KeysCase kKeysCases[] = {
    {"to the end of a long row", L"Smartphone", 2000, 1999, 1999},
    {"to the end of a long row", L"PocketPC", 2000, 1999, 1999},
    // The 20th press wraps to the first item, wherever the row has scrolled meanwhile.
    {"past the end of a short row", L"Smartphone", 20, 25, 5},
};

TEST_F(HomeScreenKeys, TheSelectedItemIsInViewAndHighlightedSoonAfterTheKeysStop) {
    for (const KeysCase& c : kKeysCases) {
        SCOPED_TRACE(testing::Message() << c.name << " on " << testing::PrintToString(std::wstring(c.platform)));
        SetPlatform(c.platform);
        // Control Panel applets: activating item i starts "cplmain.cpl,<i + 1>".
        WriteLauncherItems(c.items, WriteAppletItem);
        HomePanel panel(kWidth, kHeight);
        ASSERT_TRUE(panel.Ready());
        panel.Paint();
        panel.Tick(10);
        panel.Paint();
        for (int i = 0; i < c.presses; ++i) panel.Key(VK_RIGHT);
        // Three seconds of timer events at the period the panel asks for, each repainted.
        for (DWORD spent = 0; spent < 3000;) {
            const DWORD period = panel.AskedPeriod();
            spent += period;
            if (panel.Tick(period)) panel.Paint();
        }

        EXPECT_EQ(c.selected, SelectedItem(panel));
        const std::pair<int, int> columns = HighlightedColumns(panel);
        if (columns.first < 0) {
            ADD_FAILURE() << "nothing is highlighted";
            continue;
        }
        // The highlight is one whole cell on screen.
        EXPECT_LT(columns.second - columns.first, kCell);
        EXPECT_GE(columns.second - columns.first, kCell / 2);
        EXPECT_LE(columns.second, kWidth - 1);
    }
}

}  // namespace
