// The panel with cells on a camera-sized picture: its first paint shows the names at once, the
// picture is decoded once for every cell that shows it, and the panel repaints itself with the
// pictures when they arrive.
#include "dialer_panel_fixture.h"
#include "screen/imaging.h"
#include "memory_dib.h"
#include "png_files.h"
#include "registry_sandbox.h"
#include "stored_list.h"

namespace {

constexpr COLORREF kPicture = RGB(0, 128, 255);
constexpr COLORREF kBack = RGB(10, 20, 30);
constexpr int kCells = 5;

class PanelPicturesTest : public DialerPanelTest {
protected:
    void SetUp() override {
        DialerPanelTest::SetUp();
        SetOption(L"Lines", 1);
        SetOption(L"Border", 0);
        SetRows(1, 40);
    }
    // Counts the pixels of the picture's colour in each cell's middle.
    int CellsShowingThePicture(const MemoryDib& dib) {
        int showing = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            const RECT rect = Grid().EntryAt(cell)->GetRect();
            showing += dib.At((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) ==
                               kPicture
                           ? 1
                           : 0;
        }
        return showing;
    }
};

TEST_F(PanelPicturesTest, AHugePictureIsDecodedOnceAndNeverHoldsTheFirstPaint) {
    const std::wstring photo = InstallFile(L"camera.png");
    ASSERT_TRUE(WriteSolidPng(photo, 4096, 4096, kPicture));
    StoreList(NumberedContacts(kCells));
    for (int i = 0; i < kCells; ++i)
        testreg::WriteString(HKEY_CURRENT_USER, L"Software\\Movarin\\Dialer",
                             (L"ContactImage_" + std::to_wstring(i)).c_str(), photo);
    UseSite();
    const LONG before = CeImagingDecodeCount();

    MemoryDib dib(240, 150, kBack);
    ASSERT_EQ(S_OK, PaintInto(dib.dc(), FALSE));
    ASSERT_EQ(S_OK, PaintInto(dib.dc(), FALSE));
    // Decoding this picture takes the better part of a second: a paint that waited for it
    // would show it, or at least have counted its decode.
    EXPECT_EQ(before, CeImagingDecodeCount()) << "the paint waited for the decode";
    EXPECT_EQ(0, CellsShowingThePicture(dib)) << "a cell waiting for its picture shows its name";

    // The host's timer: the panel asks to be repainted once the picture is there.
    bool repaint = false;
    for (int i = 0; i < 3000 && !repaint; ++i) {
        Sleep(10);
        site.Clear();
        Send(kHomeEventTimer);
        repaint = !site.invalidates.empty();
    }
    ASSERT_TRUE(repaint) << "no repaint asked for after the decode";
    ASSERT_EQ(S_OK, PaintInto(dib.dc(), FALSE));
    EXPECT_EQ(kCells, CellsShowingThePicture(dib));
    EXPECT_EQ(before + 1, CeImagingDecodeCount()) << "one decode for the five cells";

    // Nothing more to wait for: the panel goes back to its idle period.
    site.Clear();
    Send(kHomeEventTimer);
    ASSERT_FALSE(site.timers.empty());
    EXPECT_EQ(MovarinDialerHome::kIdlePeriod, site.timers.back());
}

}  // namespace
