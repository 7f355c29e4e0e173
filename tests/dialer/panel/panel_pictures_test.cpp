// The panel with cells on a camera-sized picture: its first paint shows the names at once, the
// picture is decoded once for every cell that shows it, and the panel repaints itself with the
// pictures when they arrive. The contacts' pictures as the store holds them: kept when the
// cells grow, taken again as they are now when another program's save reloads the list, and
// nothing kept of one that fails to decode. Relative picture names are the device's, and a
// name outside the device shows nothing of this machine.
#include <windows.h>
#include <psapi.h>

#include "bmp_files.h"
#include "cell_pictures.h"
#include "device/standin_setup.h"
#include "dialer_panel_fixture.h"
#include "machine_folder.h"
#include "other_program.h"
#include "screen/imaging.h"
#include "memory_dib.h"
#include "png_files.h"
#include "registry_sandbox.h"
#include "stored_list.h"

namespace {

constexpr COLORREF kPicture = RGB(0, 128, 255);
constexpr COLORREF kOther = RGB(255, 128, 0);
constexpr COLORREF kBack = RGB(10, 20, 30);
constexpr int kCells = 5;

// A square BMP of one colour.
bool WriteSolidBmp(const std::wstring& path, int side, COLORREF colour) {
    return WriteFileBytes(path, BmpBytes(side, side, 24, [colour](int, int) {
                              return BmpPixel{GetBValue(colour), GetGValue(colour),
                                              GetRValue(colour), 255};
                          }));
}

// What the process holds privately, in bytes. Wine leaves PrivateUsage 0; its PagefileUsage
// counts the process's private pages.
SIZE_T PrivateBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return counters.PagefileUsage;
}

class PanelPicturesTest : public DialerPanelTest {
protected:
    void SetUp() override {
        DialerPanelTest::SetUp();
        SetOption(L"Lines", 1);
        SetOption(L"Border", 0);
        SetRows(1, 40);
    }
    // Counts the pixels of the picture's colour in each cell's middle.
    int CellsShowingThePicture(const MemoryDib& dib, int cells = kCells) {
        int showing = 0;
        for (int cell = 0; cell < cells; ++cell) {
            const RECT rect = Grid().EntryAt(cell)->GetRect();
            showing += dib.At((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2) ==
                               kPicture
                           ? 1
                           : 0;
        }
        return showing;
    }
    // The colour in the middle of cell `cell`.
    COLORREF Middle(const MemoryDib& dib, int cell) {
        const RECT rect = Grid().EntryAt(cell)->GetRect();
        return dib.At((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }
    // A paint, the decodes it asked for, and the paint that shows them.
    void PaintSettled(MemoryDib& dib) {
        ASSERT_EQ(S_OK, PaintInto(dib.dc(), FALSE));
        ASSERT_TRUE(cell_pictures::WaitUntilIdle(60000));
        ASSERT_EQ(S_OK, PaintInto(dib.dc(), FALSE));
    }
    // Another program saves the list's settings: the panel's next timer loads the list again.
    void AnotherProgramSaves() {
        other_program::RaisesCounter(kSettingsPath);
        Send(kHomeEventTimer);
    }
    // A contact of the device whose picture is `picture`.
    DWORD Contact(const wchar_t* name, const std::wstring& picture) {
        device::ContactRecord record;
        record.fileAs = name;
        record.picture = picture;
        return device::AddContact(record);
    }
    void UseContacts() {
        ASSERT_TRUE(device::InstallStandIns());
        device::RemoveContacts();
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

namespace {

// The row settings dialog, in another program, makes the cells larger: the contacts' photos are
// decoded again at the new size from the store, not lost until the home screen restarts.
TEST_F(PanelPicturesTest, ContactPhotosStayWhenAnotherProgramMakesTheCellsLarger) {
    UseContacts();
    const std::wstring photo = InstallFile(L"ann.bmp");
    ASSERT_TRUE(WriteSolidBmp(photo, 40, kPicture));
    StoreList({{Contact(L"Ann", photo), L"Ann", L"", L""}, {Contact(L"Bo", photo), L"Bo", L"", L""}});
    SetRows(1, 48);
    UseSite();
    MemoryDib dib(240, 150, kBack);
    PaintSettled(dib);
    ASSERT_EQ(kPicture, Middle(dib, 0));

    other_program::Stores(kSettingsPath, L"row1-IconSize", 64);
    AnotherProgramSaves();
    PaintSettled(dib);
    for (int cell = 0; cell < 2; ++cell) {
        SCOPED_TRACE(cell);
        const RECT rect = Grid().EntryAt(cell)->GetRect();
        EXPECT_EQ(64, rect.right - rect.left) << "the cells did not grow";
        EXPECT_EQ(kPicture, Middle(dib, cell)) << "the photo is gone";
    }
    device::RemoveContacts();
}

// The store's picture of a contact changes, or goes, while the home screen runs; another
// program's save loads the list again, which shows the picture as the store holds it now.
TEST_F(PanelPicturesTest, AReloadShowsTheStoresPictureAsItIsNow) {
    UseContacts();
    const struct {
        const wchar_t* file;
        bool rewritten;  // false: the picture file is deleted
        COLORREF shown;
    } cases[] = {
        {L"changed.bmp", true, kOther},
        {L"gone.bmp", false, RGB(0, 255, 0)},  // the name, written in the first figure colour
    };
    UseSite();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.file)));
        const std::wstring photo = InstallFile(c.file);
        ASSERT_TRUE(WriteSolidBmp(photo, 40, kPicture));
        StoreList({{Contact(L"Ann", photo), L"Ann", L"", L""}});
        AnotherProgramSaves();
        MemoryDib dib(240, 150, kBack);
        PaintSettled(dib);
        ASSERT_EQ(kPicture, Middle(dib, 0));

        if (c.rewritten) ASSERT_TRUE(WriteSolidBmp(photo, 40, kOther));
        else ASSERT_TRUE(DeleteFileW(photo.c_str()));
        AnotherProgramSaves();
        MemoryDib after(240, 150, kBack);
        PaintSettled(after);
        bool shown = false;
        const RECT rect = Grid().EntryAt(0)->GetRect();
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x) shown = shown || after.At(x, y) == c.shown;
        EXPECT_TRUE(shown);
        EXPECT_NE(kPicture, Middle(after, 0)) << "the old picture is still shown";
    }
    device::RemoveContacts();
}

// Pictures the decoder refuses, a BMP too large to decode and a JPEG that is none, leave
// nothing of their bytes behind once their decodes have failed.
TEST_F(PanelPicturesTest, PicturesThatFailToDecodeHoldNoMemory) {
    UseContacts();
    constexpr int kWidth = 7500, kHeight = 2000;  // 60 MB of 32-bit pixels, past 4096
    std::vector<BYTE> bmp(14 + 40 + size_t(kWidth) * kHeight * 4, 0);
    const std::vector<BYTE> header = BmpBytes(1, 1, 32, [](int, int) { return BmpPixel{}; });
    std::copy(header.begin(), header.begin() + 54, bmp.begin());
    *reinterpret_cast<DWORD*>(&bmp[2]) = DWORD(bmp.size());
    *reinterpret_cast<LONG*>(&bmp[18]) = kWidth;
    *reinterpret_cast<LONG*>(&bmp[22]) = kHeight;
    *reinterpret_cast<DWORD*>(&bmp[34]) = DWORD(bmp.size() - 54);
    const std::wstring big = InstallFile(L"big.bmp");
    ASSERT_TRUE(WriteFileBytes(big, bmp));
    std::vector<BYTE> jpeg(50u << 20, 0x5A);
    const BYTE start[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0};
    std::copy(std::begin(start), std::end(start), jpeg.begin());
    const std::wstring corrupt = InstallFile(L"corrupt.jpg");
    ASSERT_TRUE(WriteFileBytes(corrupt, jpeg));
    bmp = {};
    jpeg = {};
    StoreList({{Contact(L"Big", big), L"Big", L"", L""},
               {Contact(L"Bad", corrupt), L"Bad", L"", L""}});
    UseSite();
    MemoryDib dib(240, 150, kBack);
    const SIZE_T before = PrivateBytes();
    PaintSettled(dib);
    const SIZE_T held = PrivateBytes() > before ? PrivateBytes() - before : 0;
    EXPECT_LT(held, SIZE_T(20) << 20) << "bytes held after the failed decodes";
    EXPECT_EQ(0, CellsShowingThePicture(dib, 2));
    device::RemoveContacts();
}

// Relative picture names, an entry's image file or a contact's picture, are read from the root
// of the device, never from the folder the home screen was started in.
TEST_F(PanelPicturesTest, RelativePictureNamesAreTheDevicesFromItsRoot) {
    UseContacts();
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring started = std::wstring(temp) + L"screen-started-here";
    CreateDirectoryW(started.c_str(), nullptr);
    CreateDirectoryW((started + L"\\Pics").c_str(), nullptr);
    CreateDirectoryW(L"C:\\Pics", nullptr);
    for (const wchar_t* name : {L"aud.png", L"Pics\\aud.png", L"face.png"}) {
        ASSERT_TRUE(WriteSolidPng(started + L"\\" + name, 16, 16, kOther));
        ASSERT_TRUE(WriteSolidPng(std::wstring(L"C:\\") + name, 16, 16, kPicture));
    }
    wchar_t previous[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, previous);
    ASSERT_TRUE(SetCurrentDirectoryW(started.c_str()));

    StoreList({{Contact(L"Aud", L""), L"Aud", L"", L""},
               {Contact(L"Pics", L""), L"Pics", L"", L""},
               {Contact(L"Face", L"face.png"), L"Face", L"", L""}});
    testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactImage_0", L"aud.png");
    testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactImage_1", L"Pics\\aud.png");
    UseSite();
    MemoryDib dib(240, 150, kBack);
    PaintSettled(dib);
    SetCurrentDirectoryW(previous);
    const char* const what[] = {"an image file's bare name", "an image file's relative path",
                                "a contact's picture"};
    for (int cell = 0; cell < 3; ++cell)
        EXPECT_EQ(kPicture, Middle(dib, cell)) << what[cell];
    device::RemoveContacts();
}

// A picture named outside the device, a contact's or an entry's image file, in any spelling of
// a folder of this machine, shows nothing of that folder: the cell shows its name, as for a
// picture that is not there. The same picture on the device shows.
TEST_F(PanelPicturesTest, PicturesNamedOutsideTheDeviceShowNothingOfThisMachine) {
    UseContacts();
    MachineFolder machine;
    ASSERT_TRUE(machine.Ready());
    ASSERT_TRUE(WriteSolidBmp(machine.Path(L"rel.bmp"), 40, kOther));
    ASSERT_TRUE(WriteSolidBmp(L"C:\\rel.bmp", 40, kOther));
    std::vector<std::wstring> names = machine.Spellings(L"rel.bmp");
    names.insert(names.begin(), L"\\rel.bmp");
    UseSite();
    for (const std::wstring& name : names) {
        SCOPED_TRACE(testing::PrintToString(name));
        const bool onDevice = name == names.front();
        StoreList({{Contact(L"Ann", name), L"Ann", L"", L""},
                   {Contact(L"Bo", L""), L"Bo", L"", L""}});
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactImage_1", name);
        AnotherProgramSaves();
        MemoryDib dib(240, 150, kBack);
        PaintSettled(dib);
        EXPECT_EQ(onDevice, Middle(dib, 0) == kOther) << "the contact's picture";
        EXPECT_EQ(onDevice, Middle(dib, 1) == kOther) << "the entry's image file";
    }
    DeleteFileW(L"C:\\rel.bmp");
    device::RemoveContacts();
}

}  // namespace
