// The held-button repeat, ticked by hand and by its own timer.
#include "held_button_repeat.h"

#include <gtest/gtest.h>

#include <vector>

#include "owners/raii.h"

namespace {

// Drives HeldButtonRepeat against a real popup window with four child buttons, of which only
// kDelete, kUp and kDown are given to the repeater. Tests either call Tick directly, handing it a
// chosen capture window for each tick and collecting the ids it returns, or send WM_TIMER with the
// repeater's timer id so that Proc routes it to OnTimer, whose callback appends to runs_. The
// static gTest pointer is what lets the static window procedure reach the fixture. SetUp sets it
// before the window exists, and TearDown clears it. The last test starts the repeater's own timer
// and pumps messages for up to three seconds.
constexpr int kDelete = 230, kUp = 231, kDown = 232, kOther = 233;

// A dialog-like window with the three repeating buttons and one that does not repeat.
class HeldButtonRepeatTest : public testing::Test {
protected:
    void SetUp() override {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"HeldButtonTestDialog";
        // The result is not checked. From the second test on, the class is already registered, and
        // the earlier registration serves for CreateWindowExW.
        RegisterClassW(&wc);
        gTest = this;
        dialog_.reset(CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, 200,
                                      100, nullptr, nullptr, wc.hInstance, nullptr));
        ASSERT_TRUE(dialog_);
        // Because the ids are consecutive, the buttons sit side by side, 40 pixels apart: kDelete
        // at x 0, kUp at 40, kDown at 80 and kOther at 120.
        for (int id : {kDelete, kUp, kDown, kOther})
            CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE, (id - kDelete) * 40, 0, 40,
                            20, dialog_.get(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                            wc.hInstance, nullptr);
    }
    void TearDown() override {
        // Drops any capture a test left on a button, so the next test does not start with one
        // held.
        ReleaseCapture();
        gTest = nullptr;
    }

    HWND Button(int id) const { return GetDlgItem(dialog_.get(), id); }

    // Ticks with the capture on the given windows, in order; the commands that ran.
    std::vector<int> TickWith(const std::vector<HWND>& captures) {
        std::vector<int> runs;
        for (HWND capture : captures)
            if (const int id = repeat_.Tick(dialog_.get(), capture)) runs.push_back(id);
        return runs;
    }

    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        // Only WM_TIMER with the repeater's id, and only while a fixture is live, goes to OnTimer.
        // A timer message after TearDown falls through to the default procedure.
        if (message == WM_TIMER && wParam == HeldButtonRepeat::kTimerId && gTest)
            gTest->repeat_.OnTimer(window, [](int id) { gTest->runs_.push_back(id); });
        return DefWindowProcW(window, message, wParam, lParam);
    }

    static HeldButtonRepeatTest* gTest;
    raii::UniqueWindow dialog_;
    // Only these three ids repeat. kOther stays out so that a test can capture a button that does
    // not repeat.
    HeldButtonRepeat repeat_{{kDelete, kUp, kDown}};
    std::vector<int> runs_;
};

HeldButtonRepeatTest* HeldButtonRepeatTest::gTest = nullptr;

TEST_F(HeldButtonRepeatTest, AHeldButtonRepeatsEveryTickFromItsEleventhTick) {
    const std::vector<HWND> held(13, Button(kDelete));
    std::vector<int> runs = TickWith(held);
    // Tick 1 starts watching, ticks 2 to 11 count to ten, ticks 11 to 13 run.
    EXPECT_EQ((std::vector<int>{kDelete, kDelete, kDelete}), runs);
}

TEST_F(HeldButtonRepeatTest, AnythingButTheSameHeldButtonStartsTheCountAgain) {
    struct Case {
        const char* name;
        HWND interrupt;  // the capture on one tick in the middle of holding
    };
    // The dialog window itself serves as a capture that lies outside every button.
    HWND outside = dialog_.get();
    const Case cases[] = {
        {"no capture", nullptr},
        {"a button that does not repeat", Button(kOther)},
        {"the dialog itself", outside},
        {"another repeating button", Button(kUp)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HWND> ticks(10, Button(kDelete));
        ticks.push_back(c.interrupt);
        ticks.insert(ticks.end(), 10, Button(kDelete));
        // Ten held ticks, then the interrupting tick, then ten more. The interruption restarts the
        // count, so the second ten are a fresh start plus nine counted ticks, one short of
        // running.
        EXPECT_TRUE(TickWith(ticks).empty());
        // The eleventh tick of the new hold runs.
        EXPECT_EQ(std::vector<int>{kDelete}, TickWith({Button(kDelete)}));
        // A tick with no capture ends the hold, so the next case starts its count from nothing;
        // the fixture is not set up again between cases.
        TickWith({nullptr});
    }
}

TEST_F(HeldButtonRepeatTest, TimerMessagesRunTheCapturedButtonAndKeepTheTimerGoing) {
    // OnTimer is given only the window, so here the held button comes from the real capture set on
    // it.
    SetCapture(Button(kDown));
    for (int i = 0; i < 12; ++i)
        SendMessageW(dialog_.get(), WM_TIMER, HeldButtonRepeat::kTimerId, 0);
    // Of twelve timer messages, the first starts watching and the eleventh and twelfth run, hence
    // two kDown entries.
    EXPECT_EQ((std::vector<int>{kDown, kDown}), runs_);
    ReleaseCapture();
    // One message sent while nothing is captured ends the hold.
    SendMessageW(dialog_.get(), WM_TIMER, HeldButtonRepeat::kTimerId, 0);
    SetCapture(Button(kDown));
    for (int i = 0; i < 10; ++i)
        SendMessageW(dialog_.get(), WM_TIMER, HeldButtonRepeat::kTimerId, 0);
    EXPECT_EQ(2u, runs_.size()) << "releasing the button starts the count again";
}

TEST_F(HeldButtonRepeatTest, HoldingAButtonOnTheRealTimerRepeatsAfterAboutASecond) {
    // Start puts the repeater's own timer on the dialog. Its WM_TIMER messages reach Proc through
    // the dispatch loop below.
    repeat_.Start(dialog_.get());
    SetCapture(Button(kUp));
    const DWORD start = GetTickCount();
    DWORD firstRun = 0;
    // Stops after three seconds or once three runs are seen, whichever comes first.
    while (GetTickCount() - start < 3000 && runs_.size() < 3) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        // firstRun is taken on the first pump pass that sees a run, so it can be up to about 5 ms
        // late. That only makes the lower bound below easier to meet.
        if (!firstRun && !runs_.empty()) firstRun = GetTickCount() - start;
        Sleep(5);
    }
    ReleaseCapture();
    ASSERT_EQ(3u, runs_.size());
    EXPECT_EQ(kUp, runs_[0]);
    EXPECT_GE(firstRun, 900u);  // ten counted ticks of 100 ms come first
}

}  // namespace
