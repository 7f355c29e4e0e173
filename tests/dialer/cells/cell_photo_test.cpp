// An entry's photo: one decode per cell size, none for later paints, a failing image file
// tried again after 10000 ms, the contact's picture read from the store. A paint does not
// wait for a decode: PaintSettled paints, lets the decode end and paints again.
#include <gtest/gtest.h>

#include "bmp_files.h"
#include "cell_pictures.h"
#include "device/standin_setup.h"
#include "dialer_fixture.h"
#include "screen/imaging.h"
#include "memory_dib.h"

namespace {

// The colour every DIB starts with, so a pixel still equal to it shows that nothing was drawn
// there.
constexpr COLORREF kBack = RGB(10, 20, 30);
// Each test picture is this one colour throughout, so a pixel equal to it shows the photo was
// drawn at that spot.
constexpr COLORREF kPicture = RGB(0, 128, 255);

class CellPhotoTest : public DialerTest {
protected:
    // The base setup runs first; then the Border option is set to 0 for every photo test.
    void SetUp() override {
        DialerTest::SetUp();
        SetOption(L"Border", 0);
    }
    // Writes an opaque 24-bit BMP of one colour under the install folder and returns its path.
    // Calling it again with the same name replaces the file, which is how a test makes the file
    // change under an entry.
    std::wstring Picture(const wchar_t* name, int width, int height) {
        const std::wstring path = InstallFile(name);
        WriteFileBytes(path, BmpBytes(width, height, 24, [](int, int) {
                           // BMP pixels are stored blue, green, red, alpha, so the COLORREF's
                           // parts are taken in that order.
                           return BmpPixel{GetBValue(kPicture), GetGValue(kPicture),
                                           GetRValue(kPicture), 255};
                       }));
        return path;
    }
    // The first paint may only start a decode, WaitUntilIdle allows it up to 60000 ms to finish,
    // and the second paint draws the result. An ASSERT failure here returns from this helper only,
    // so the second paint is skipped while the calling test goes on.
    void PaintSettled(ContactEntry& entry, HDC dc, int left, int top, int right, int bottom) {
        entry.PaintCell(dc, left, top, right, bottom);
        ASSERT_TRUE(cell_pictures::WaitUntilIdle(60000));
        entry.PaintCell(dc, left, top, right, bottom);
    }
    // Decodes since the last call.
    LONG TakeDecodes() {
        // Returns the rise of the global decode counter since the last call. For example, a
        // counter at 5 then 6 gives 1, and the counter is stored so the next call starts from 6.
        const LONG now = CeImagingDecodeCount();
        const LONG taken = now - decodes_;
        decodes_ = now;
        return taken;
    }
    // Starts from the counter when the fixture is built. Tests still call TakeDecodes once after
    // their setup to drop decodes that setup caused.
    LONG decodes_ = CeImagingDecodeCount();
};

TEST_F(CellPhotoTest, OneDecodePerCellSize) {
    MemoryDib dib(100, 100, kBack);
    ContactEntry& entry = AddEntry(7, L"Anna");
    entry.SetImageFile(Picture(L"anna.bmp", 64, 48), 0, 0, 0, 0);
    // Drops any decode caused by SetImageFile, so only the painting below is counted.
    TakeDecodes();

    // A fresh entry for a clean start: the file is the entry's image.
    ContactEntry& photo = AddEntry(8, L"Bert");
    // Saving to slot 0 and loading that slot into the new entry gives it the same image file
    // without any earlier decode state.
    entry.SaveToRegistry(grid_->Settings(), 0);
    photo.LoadFromRegistry(grid_->Settings(), 0);
    photo.SetFillType(1);
    PaintSettled(photo, dib.dc(), 0, 0, 48, 48);
    EXPECT_EQ(1, TakeDecodes());
    EXPECT_EQ(kPicture, dib.At(24, 24));
    for (int i = 0; i < 5; ++i) photo.PaintCell(dib.dc(), 0, 0, 48, 48);
    EXPECT_EQ(0, TakeDecodes()) << "later paints draw the kept thumbnail";
    // A 20 x 20 cell is smaller than the kept 48 x 48 thumbnail, so it is reused.
    photo.PaintCell(dib.dc(), 10, 10, 30, 30);
    EXPECT_EQ(0, TakeDecodes()) << "a smaller cell (a grow) uses it too";
    // A 96 x 96 cell is larger than the thumbnail, so a new decode is needed.
    PaintSettled(photo, dib.dc(), 0, 0, 96, 96);
    EXPECT_EQ(1, TakeDecodes()) << "a larger cell decodes again";
    photo.LoadFromRegistry(grid_->Settings(), 0);
    PaintSettled(photo, dib.dc(), 0, 0, 96, 96);
    EXPECT_EQ(0, TakeDecodes()) << "an unchanged file's decoded copy serves after a load";
    EXPECT_TRUE(photo.HasPhoto());
    // Rewrites anna.bmp as 60 x 40. After the reload the file counts as changed and is decoded
    // again, and ImageSize reports the new width.
    Picture(L"anna.bmp", 60, 40);
    photo.LoadFromRegistry(grid_->Settings(), 0);
    PaintSettled(photo, dib.dc(), 0, 0, 96, 96);
    EXPECT_EQ(1, TakeDecodes()) << "a file written again is decoded again";
    EXPECT_EQ(60, photo.ImageSize().cx);
}

TEST_F(CellPhotoTest, AFailingImageFileIsTriedAgainAfterTenSeconds) {
    MemoryDib dib(48, 48, kBack);
    const std::wstring path = InstallFile(L"later.bmp");
    ContactEntry& entry = AddEntry(7, L"");
    entry.SetFillType(1);
    // The file does not exist yet, so this call fails; the file is written just after.
    EXPECT_TRUE(FAILED(entry.SetImageFile(path, 1, 1, 47, 47)));
    Picture(L"later.bmp", 16, 16);
    TakeDecodes();
    // The two waits add up to 1000 + 8999 = 9999 ms after the failure. The paints in that time
    // must not retry the decode.
    for (DWORD wait : {1000u, 8999u}) {
        Wait(wait);
        entry.PaintCell(dib.dc(), 0, 0, 48, 48);
    }
    EXPECT_EQ(0, TakeDecodes()) << "9999 ms after the failure";
    EXPECT_FALSE(entry.HasPhoto());
    // One more millisecond reaches 10000 ms, and the next paint decodes.
    Wait(1);
    PaintSettled(entry, dib.dc(), 0, 0, 48, 48);
    EXPECT_EQ(1, TakeDecodes());
    EXPECT_TRUE(entry.HasPhoto());
    EXPECT_EQ(kPicture, dib.At(24, 24));
}

TEST_F(CellPhotoTest, TheContactsPictureComesFromTheStore) {
    // The contact store is emptied first so that only the contacts added here exist. AddContact's
    // result is the contact id given to AddEntry.
    ASSERT_TRUE(device::InstallStandIns());
    device::RemoveContacts();
    device::ContactRecord withPicture;
    withPicture.fileAs = L"Lee, Ann";
    withPicture.picture = Picture(L"contact.bmp", 40, 30);
    device::ContactRecord without;
    without.fileAs = L"Park, Jo";

    MemoryDib dib(96, 48, kBack);
    ContactEntry& ann = AddEntry(device::AddContact(withPicture), L"Ann");
    ann.SetFillType(1);
    TakeDecodes();
    PaintSettled(ann, dib.dc(), 0, 0, 48, 48);
    EXPECT_EQ(1, TakeDecodes());
    EXPECT_EQ(kPicture, dib.At(24, 24));
    EXPECT_EQ(40, ann.ImageSize().cx);
    EXPECT_EQ(30, ann.ImageSize().cy);

    // Without a picture the name is written in the first figure colour, and the load waits
    // for something to reset it.
    ContactEntry& jo = AddEntry(device::AddContact(without), L"Jo");
    // Jo's record has no picture, so this fails, and the cell falls back to text. The whole right
    // half of the DIB is searched for a green pixel rather than checking a fixed spot.
    EXPECT_TRUE(FAILED(jo.UseContactPicture(48, 0, 96, 48)));
    jo.PaintCell(dib.dc(), 48, 0, 96, 48);
    EXPECT_FALSE(jo.HasPhoto());
    bool green = false;
    for (int y = 0; y < 48; ++y)
        for (int x = 48; x < 96; ++x) green = green || dib.At(x, y) == RGB(0, 255, 0);
    EXPECT_TRUE(green);
    // Leaves the store empty for the tests that follow.
    device::RemoveContacts();
}

TEST_F(CellPhotoTest, UsingTheContactsPictureFallsBackWhenItHasNone) {
    ASSERT_TRUE(device::InstallStandIns());
    device::RemoveContacts();
    device::ContactRecord without;
    without.fileAs = L"Park, Jo";
    ContactEntry& jo = AddEntry(device::AddContact(without), L"Jo");
    jo.SetFigure(3);
    const std::wstring path = Picture(L"jo.bmp", 8, 8);
    // Setting an image file switches the figure to kPictureFigure. The figure is set back to 3
    // just after, so the check below shows the failing call left both figure and path alone.
    jo.SetImageFile(path, 0, 0, 48, 48);
    EXPECT_EQ(kPictureFigure, jo.GetFigure()) << "an image file is a picture";
    jo.SetFigure(3);
    EXPECT_TRUE(FAILED(jo.UseContactPicture(0, 0, 48, 48)));
    EXPECT_EQ(3, jo.GetFigure());
    EXPECT_EQ(path, jo.GetImage());

    device::ContactRecord with;
    with.picture = path;
    ContactEntry& ann = AddEntry(device::AddContact(with), L"Ann");
    ann.SetFigure(3);
    // On success the figure becomes the picture figure and the image file path is cleared, since
    // the picture now comes from the contact.
    EXPECT_EQ(S_OK, ann.UseContactPicture(0, 0, 48, 48));
    EXPECT_EQ(kPictureFigure, ann.GetFigure());
    EXPECT_EQ(L"", ann.GetImage());
    EXPECT_TRUE(ann.HasPhoto());
    device::RemoveContacts();
}

}  // namespace
