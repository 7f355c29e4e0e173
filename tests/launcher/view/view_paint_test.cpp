// Painting the view on a memory DIB: the selected item's frame, the empty view, the Today
// screen's background, and an idle timer tick that changes nothing.
#include "view_fixture.h"

#include "archive_fixtures.h"
#include "memory_dib.h"
#include "registry_sandbox.h"
#include "today_screen.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 0xFF);
constexpr COLORREF kHighlight = RGB(0xE0, 0x20, 0x20);
constexpr COLORREF kWatermark = RGB(0x10, 0xC0, 0x10);
constexpr COLORREF kPicture = RGB(0x20, 0xA0, 0x40);

// A 24-bit BMP file of one colour.
Bytes SolidBmp(int size, COLORREF colour) {
    const size_t stride = ((size_t(size) * 24 + 31) / 32) * 4;
    Bytes b(54 + stride * size, 0);
    auto put32 = [&](size_t at, DWORD v) {
        for (int i = 0; i < 4; ++i) b[at + i] = BYTE(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, DWORD(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, DWORD(size));
    put32(22, DWORD(size));
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            BYTE* at = &b[54 + y * stride + x * 3];
            at[0] = GetBValue(colour);
            at[1] = GetGValue(colour);
            at[2] = GetRValue(colour);
        }
    return b;
}

}  // namespace

class ViewPaintTest : public ViewTest {
protected:
    // Two rows of three items spread over 240 pixels: item i of a row spans x 24 + 80i ..
    // 56 + 80i; row 0 items y 4 .. 36, row 1 items y 44 .. 76.
    void TwoRowsOfThree() {
        SetOption(L"Lines", 2);
        WriteItems(6);
        view_->SetHighlightColour(kHighlight);
    }
    void Paint(MemoryDib& dib, int selected, HWND desktop = nullptr) {
        view_->Paint(dib.dc(), 0, 0, dib.width(), dib.height(), selected, desktop);
    }
};

TEST_F(ViewPaintTest, TheSelectedItemIsFramedInTheHighlightColour) {
    TwoRowsOfThree();
    view_->SetSelection(4);
    MemoryDib dib(240, 80, kBackground);
    const DcState before = DcState::Of(dib.dc());
    Paint(dib, 1);
    ExpectSameState(before, dib.dc());
    for (POINT inside : {POINT{104, 44}, POINT{135, 75}, POINT{120, 60}})
        EXPECT_EQ(dib.At(inside.x, inside.y), kHighlight) << inside.x << "," << inside.y;
    for (POINT outside : {POINT{103, 44}, POINT{136, 60}, POINT{120, 43}, POINT{120, 76},
                          POINT{70, 20}, POINT{200, 60}})
        EXPECT_EQ(dib.At(outside.x, outside.y), kBackground) << outside.x << "," << outside.y;

    // Unselected, the panel shows no frame.
    MemoryDib plain(240, 80, kBackground);
    Paint(plain, 0);
    EXPECT_EQ(plain.At(120, 60), kBackground);
}

TEST_F(ViewPaintTest, AnItemsPictureShowsInItsIconArea) {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    ScratchFolder folder;
    const std::wstring file = folder.Path(L"item.bmp");
    WriteBytes(file, SolidBmp(32, kPicture));
    SetOption(L"Lines", 2);
    WriteItems(6);
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher\\default\\4", L"icon",
                         file);
    Reload();
    MemoryDib dib(240, 80, kBackground);
    Paint(dib, 0);
    // Item 4 is the middle one of row 1: x 104 .. 136, y 44 .. 76.
    for (POINT inside : {POINT{104, 44}, POINT{135, 75}, POINT{120, 60}})
        EXPECT_EQ(dib.At(inside.x, inside.y), kPicture) << inside.x << "," << inside.y;
    for (POINT outside : {POINT{103, 60}, POINT{136, 60}, POINT{120, 43}, POINT{80, 20}})
        EXPECT_EQ(dib.At(outside.x, outside.y), kBackground) << outside.x << "," << outside.y;

    // The row's cached picture follows its offset.
    view_->Row(1)->SetOffset(80);
    dib.Fill(kBackground);
    Paint(dib, 0);
    EXPECT_EQ(dib.At(40, 60), kPicture);
    EXPECT_EQ(dib.At(120, 60), kBackground);
}

TEST_F(ViewPaintTest, TheFrameFollowsTheRowsOffset) {
    WriteItems(20);
    view_->SetHighlightColour(kHighlight);
    view_->SetSelection(3);  // x 124 .. 156 at rest
    MemoryDib dib(240, 40, kBackground);
    Paint(dib, 1);
    EXPECT_EQ(dib.At(124, 20), kHighlight);
    view_->Row(0)->SetOffset(40);
    dib.Fill(kBackground);
    Paint(dib, 1);
    EXPECT_EQ(dib.At(84, 20), kHighlight);
    EXPECT_EQ(dib.At(124, 20), kBackground);
}

TEST_F(ViewPaintTest, ASelectedEmptyViewIsFilledWithTheHighlight) {
    WriteItems(0);
    view_->SetHighlightColour(kHighlight);
    MemoryDib dib(240, 40, kBackground);
    Paint(dib, 1);
    EXPECT_EQ(dib.At(0, 0), kHighlight);
    EXPECT_EQ(dib.At(239, 39), kHighlight);
}

namespace {

// The Today screen: paints its background into the item's buffer on request.
LRESULT CALLBACK TodayScreenProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TODAYM_DRAWWATERMARK) {
        const auto* info = reinterpret_cast<const TodayDrawWatermarkInfo*>(lParam);
        raii::UniqueBrush brush(CreateSolidBrush(kWatermark));
        FillRect(info->dc, &info->rect, brush.get());
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

TEST_F(ViewPaintTest, OnTheTodayScreenTheBackgroundComesFromTheScreen) {
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = TodayScreenProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ViewPaintTodayScreen";
    RegisterClassW(&windowClass);
    raii::UniqueWindow screen(CreateWindowW(L"ViewPaintTodayScreen", L"", WS_POPUP, 0, 0, 240,
                                            320, nullptr, nullptr, windowClass.hInstance, nullptr));
    raii::UniqueWindow item(CreateWindowW(L"STATIC", L"", WS_CHILD, 0, 0, 240, 80, screen.get(),
                                          nullptr, windowClass.hInstance, nullptr));
    ASSERT_TRUE(item);
    TwoRowsOfThree();
    view_->SetSelection(1);
    MemoryDib dib(240, 80, kBackground);
    Paint(dib, 1, item.get());
    EXPECT_EQ(dib.At(0, 0), kWatermark);
    EXPECT_EQ(dib.At(200, 60), kWatermark);
    // The frame's corner: the item's own icon covers its middle.
    EXPECT_EQ(dib.At(104, 4), kHighlight);
}

TEST_F(ViewPaintTest, AnIdleTimerTickChangesNothing) {
    TwoRowsOfThree();
    MemoryDib dib(240, 80, kBackground);
    Paint(dib, 1);
    // Let the first indicator check and any pulse run out.
    for (int i = 0; i < 5; ++i) {
        Wait(2100);
        view_->AnimationStep();
        view_->Refresh();
        Paint(dib, 1);
    }
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        Wait(i % 2 ? 10 : 2000);
        EXPECT_EQ(view_->AnimationStep(), 0);
        EXPECT_EQ(view_->Refresh(), 0);
        EXPECT_FALSE(view_->IsAnimating());
    }
}

TEST_F(ViewPaintTest, AChangedCounterReloadsOnce) {
    TwoRowsOfThree();
    EXPECT_EQ(view_->Refresh(), 0);
    WriteItems(4);  // a dialog saved: the counter moves
    SetOption(L"cfgid", 7);
    EXPECT_EQ(view_->Refresh(), 1);
    EXPECT_EQ(view_->ItemCount(), 4);
    EXPECT_EQ(view_->Refresh(), 0);
}

TEST_F(ViewPaintTest, TheTapPulseKeepsTheViewAnimatingUntilTheFadeEnds) {
    TwoRowsOfThree();
    MemoryDib dib(240, 80, kBackground);
    Paint(dib, 1);
    view_->OnMouse(120, 20, kMouseDown);
    Wait(50);
    view_->OnMouse(120, 20, kMouseUp);
    Wait(200);
    Paint(dib, 1);
    EXPECT_TRUE(view_->IsAnimating());
    Wait(1700);  // 1850 ms into the fade
    Paint(dib, 1);
    EXPECT_TRUE(view_->IsAnimating());
    Wait(200);
    Paint(dib, 1);
    EXPECT_FALSE(view_->IsAnimating());
    EXPECT_EQ(view_->AnimationStep(), 0);
}

// The panel's first timer event loads the items whatever the change counter holds; the
// counter's every value, the highest included, is one another program may have stored.
TEST_F(ViewPaintTest, TheFirstRefreshLoadsTheItemsWhateverTheCounterHolds) {
    for (DWORD counter : {DWORD(0), DWORD(7), DWORD(0x7FFFFFFF), DWORD(0xFFFFFFFF)}) {
        SCOPED_TRACE(counter);
        WriteItems(20);
        SetOption(L"cfgid", counter);
        view_ = std::make_unique<LauncherView>();
        EXPECT_EQ(view_->Refresh(), 1);
        EXPECT_EQ(view_->ItemCount(), 20);
        EXPECT_FALSE(view_->IsEmpty());
        Wait(2100);
        EXPECT_EQ(view_->Refresh(), 0) << "one load, then none while the counter stays";
    }
}
