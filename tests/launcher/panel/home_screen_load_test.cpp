// The launcher panel with thousands of items on a home screen of 240 x 320, driven as the host
// drives it, and what it asks of the system: the shell's icon requests, the screen's metrics
// and the registry calls of the launcher's own code, counted through the program's import
// table. A first
// paint asks for the icons of what is on screen (and the next animation steps' share), not for
// every stored item; a flung row asks only for the items it brings into view; the screen's
// size, which cannot change between loads, is asked once per load, not by every tick and frame.
// On the Today screen the first paint asks the screen for the background of what is on screen,
// not of the whole panel.
#include <windows.h>
#include <shellapi.h>

#include "counted_import.h"
#include "home_screen_fixture.h"
#include "registry_calls.h"
#include "test_today_screen.h"

namespace {

using namespace homescreen;

constexpr int kItems = 2000;

// This program's calls of SHGetFileInfoW while it lives.
struct ShellIconRequests : CountedImport<ShellIconRequests, decltype(&SHGetFileInfoW)> {
    ShellIconRequests() : CountedImport(L"shell32.dll", "SHGetFileInfoW") {}
};

// This program's calls of GetSystemMetrics and GetDeviceCaps while they live.
struct ScreenMetrics : CountedImport<ScreenMetrics, decltype(&GetSystemMetrics)> {
    ScreenMetrics() : CountedImport(L"user32.dll", "GetSystemMetrics") {}
};
struct DeviceCaps : CountedImport<DeviceCaps, decltype(&GetDeviceCaps)> {
    DeviceCaps() : CountedImport(L"gdi32.dll", "GetDeviceCaps") {}
};

class HomeScreenLoadTest : public HomeScreenTest {};

struct FirstPaintCase {
    const char* name;
    int lines;
    Files files;
    // Requests allowed: a row's picture holds the items in view and a screen's width on
    // either side; documents of one type share one icon.
    long most;
};

constexpr int kPerRow = kWidth / kCell;
constexpr int kRowsOnScreen = kHeight / kCell;

const FirstPaintCase kFirstPaintCases[] = {
    {"one row of programs", 1, Files::kPrograms, 3 * kPerRow + 2},
    {"automatic rows of programs", 0, Files::kPrograms, kRowsOnScreen * (3 * kPerRow + 2)},
    {"one row of documents of one type", 1, Files::kDocuments, 2},
    {"automatic rows of documents of one type", 0, Files::kDocuments, 2},
};

TEST_F(HomeScreenLoadTest, TheFirstPaintAsksForTheIconsOfWhatIsOnScreen) {
    for (const FirstPaintCase& c : kFirstPaintCases) {
        SCOPED_TRACE(c.name);
        SetOption(L"Lines", DWORD(c.lines));
        WriteItems(kItems, c.files);
        plugin_ = {};
        home_ = {};
        MakePanel();
        ShellIconRequests requests;
        ASSERT_TRUE(requests.Watching());
        Start();
        EXPECT_LE(requests.Take(), c.most);
    }
}

TEST_F(HomeScreenLoadTest, AFlungRowAsksOnlyForTheItemsItBringsIntoView) {
    SetOption(L"Lines", 1);
    WriteItems(kItems, Files::kPrograms);
    MakePanel();
    ShellIconRequests requests;
    ASSERT_TRUE(requests.Watching());
    Start();
    requests.Take();

    long total = 0;
    int frames = 0;
    for (int fling = 0; fling < 6; ++fling) {
        Fling();
        Paint();
        total += requests.Take();
        for (int step = 0; step < 200 && Animating(); ++step) {
            if (Tick(MovarinLauncherHome::kAnimationPeriod)) Paint();
            const long asked = requests.Take();
            // A step draws at most a new picture: the screen and its width either side.
            EXPECT_LE(asked, 3 * kPerRow + 2) << "fling " << fling << ", step " << step;
            total += asked;
            ++frames;
        }
    }
    ASSERT_GT(frames, 0);
    // The flings carried the row past its first picture, into items never shown before, and
    // each of those was asked for once at most: far fewer than the row holds.
    EXPECT_GT(total, 0);
    EXPECT_LT(total, kItems / 4);
}

// The Today item hands the panel its window and paints it at its full height, which with
// thousands of items in automatic rows is many screens; the window shows one screen.
TEST_F(HomeScreenLoadTest, OnTheTodayScreenTheFirstPaintAsksForTheBackgroundOfWhatIsOnScreen) {
    SetOption(L"Lines", 0);
    WriteItems(kItems, Files::kDocuments);
    raii::UniqueWindow screen = CreateTestTodayScreen();
    ASSERT_TRUE(screen);
    raii::UniqueWindow item(CreateWindowW(L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, kWidth,
                                          kHeight, screen.get(), nullptr, nullptr, nullptr));
    ASSERT_TRUE(item);
    MakePanel();
    // As the Today item holds it: on its window, without a home-screen site.
    ASSERT_EQ(S_OK, plugin_->SetSite(nullptr));
    ASSERT_EQ(S_OK, home_->SetDesktopWindow(HandleToLong(item.get())));
    TodayWatermarkRequests().clear();
    Start();
    ASSERT_GT(PanelRect().bottom, 10 * kHeight);
    ASSERT_FALSE(TodayWatermarkRequests().empty());
    for (const RECT& r : TodayWatermarkRequests()) {
        EXPECT_LE(r.right - r.left, kWidth);
        EXPECT_LE(r.bottom - r.top, kHeight);
    }
    // The screen shows the background between the first row's cells and under the last row
    // on screen, and an item in the first cell.
    ExpectPixels(screen_, {{kCell - 2, 1, kTodayWatermark}, {kCell - 2, kHeight - 2, kTodayWatermark}});
    EXPECT_NE(kTodayWatermark, screen_.At(kCell / 2, kCell / 2));
}


// The screen's size bounds the rows' icons and cannot change between loads: idle timer
// events, a fling's frames and their paints ask nothing of it once the items are loaded,
// however it is asked: the desktop's metrics, a display context's capabilities, or the phone's
// screen, which the stand-in device keeps in the registry. A timer event's one registry call
// is the read of the change counter.
TEST_F(HomeScreenLoadTest, TicksAndFramesAfterTheLoadAskTheScreenNothing) {
    struct Case {
        const char* name;
        int lines;
    };
    for (const Case& c : {Case{"one row", 1}, Case{"automatic rows", 0}, Case{"four rows", 4}}) {
        SCOPED_TRACE(c.name);
        SetOption(L"Lines", DWORD(c.lines));
        WriteItems(200, Files::kDocuments);
        plugin_ = {};
        home_ = {};
        MakePanel();
        Start();
        ScreenMetrics metrics;
        DeviceCaps caps;
        RegistryCallCount calls;
        ASSERT_TRUE(metrics.Watching());
        ASSERT_TRUE(caps.Watching());
        ASSERT_TRUE(calls.Watching());
        // A fling's frames; the touches themselves (which read the click's settings) and
        // what the first frames make once for the load (the indicator font) are not counted.
        auto flingFrames = [&] {
            Fling();
            Paint();
            metrics.Take();
            caps.Take();
            calls.Reset();
            int frames = 0;
            for (; frames < 200 && Animating(); ++frames)
                if (Tick(MovarinLauncherHome::kAnimationPeriod)) Paint();
            return frames;
        };
        flingFrames();
        const int frames = flingFrames();
        ASSERT_GT(frames, 0);
        for (int i = 0; i < 10; ++i)
            if (Tick(MovarinLauncherHome::kIdlePeriod)) Paint();
        const int events = frames + 10;
        EXPECT_EQ(0, metrics.Take()) << "over " << events << " timer events";
        EXPECT_EQ(0, caps.Take()) << "over " << events << " timer events";
        EXPECT_LE(calls.Count(), events) << "registry calls of " << events << " timer events";
    }
}

}  // namespace
