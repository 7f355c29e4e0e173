// The shell's icons of the launcher panel's items on the home screen: the panel on its own
// view, painted at its full height as the host paints it, over 2,000 programs of a file each.
// The icons the store keeps for them are bounded, so the process's GDI objects do not grow
// with the items drawn.
#include <windows.h>
#include <psapi.h>

#include <gtest/gtest.h>

#include <string>

#include "device_state/device_files.h"
#include "device_state/device_state.h"
#include "gdi_objects.h"
#include "item_store.h"
#include "launcher_home.h"
#include "launcher_test_items.h"
#include "owners/raii.h"
#include "panel_driver.h"
#include "platform_type.h"
#include "png_files.h"
#include "registry_sandbox.h"

namespace {

// What the process holds privately, in bytes: Wine counts its private pages as PagefileUsage.
SIZE_T HeldBytes() {
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof(counters);
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof(counters))) return 0;
    return counters.PagefileUsage;
}

constexpr int kWidth = 240;
constexpr int kItems = 2000;
// Six 40-pixel cells to a row: every item of the list on the panel's full height.
constexpr int kFullHeight = (kItems / 6 + 1) * 40;

// A Pocket PC's launcher in rows as many as its items need, of 32-pixel cells with gaps of 8.
class HomeScreenIcons : public testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, kLauncherSettingsPath);
        device::WriteString(L"PlatformType", L"PocketPC");
        platform_type_internal::ResetCaches();
        SilenceLauncherFeedback();
        SetLauncherOption(L"Lines", 0);
        SetLauncherOption(L"row1-IconSize", 32);
        SetLauncherOption(L"row1-GapX", 8);
        SetLauncherOption(L"row1-GapY", 8);
    }
    void TearDown() override {
        device::DeleteValue(L"PlatformType");
        platform_type_internal::ResetCaches();
    }
};

TEST_F(HomeScreenIcons, DrawingThousandsOfProgramsKeepsTheGdiObjectsBounded) {
    // The programs exist (empty files), so the shell answers an icon of each one's own.
    const std::wstring folder = L"\\Program Files\\Many Apps";
    CreateDirectoryW(device::FilePath(folder).c_str(), nullptr);
    WriteLauncherItems(kItems, [&](const std::wstring& key, int i) {
        const std::wstring file = folder + L"\\app" + std::to_wstring(i) + L".exe";
        raii::UniqueHandle made(CreateFileW(device::FilePath(file).c_str(), GENERIC_WRITE, 0,
                                            nullptr, CREATE_ALWAYS, 0, nullptr));
        EXPECT_TRUE(made);
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", 0);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"file", file);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", L"Item " + std::to_wstring(i));
    });

    {
        PanelDriver<MovarinLauncherHome, IMovarinLauncherHome> panel(kWidth, kFullHeight);
        ASSERT_TRUE(panel.Ready());
        panel.Paint();
        panel.Tick(10);
        const int before = LiveGdiObjects();
        ASSERT_GT(before, 0);
        // Every item drawn, twice over.
        for (int round = 0; round < 2; ++round) panel.Paint(kHomeEventPaintMoved);
        // A row's picture takes up to three GDI objects and a kept icon two (colour and
        // mask); a hundred more for the rest of the drawing.
        const int rows = kItems / 6 + 1;
        EXPECT_LT(LiveGdiObjects() - before, 3 * rows + 2 * int(ItemStore::kMostSharedIcons) + 100);
    }
}

// Items whose picture is a file of their own, a large photo each: a cell keeps its picture at
// the cell's size, not at what the file decodes to (16 MB each here).
TEST_F(HomeScreenIcons, ItemPicturesFromFilesAreKeptAtTheirCellsSize) {
    constexpr int kPictures = 6;
    constexpr UINT kSide = 2048;
    constexpr COLORREF kColour = RGB(0x20, 0xC0, 0x40);
    // The home screen's thread, where the pictures are decoded.
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    const std::wstring folder = L"\\My Pictures";
    CreateDirectoryW(device::FilePath(folder).c_str(), nullptr);
    WriteLauncherItems(kPictures, [&](const std::wstring& key, int i) {
        const std::wstring picture = folder + L"\\photo" + std::to_wstring(i) + L".png";
        EXPECT_TRUE(WriteSolidPng(device::FilePath(picture), kSide, kSide, kColour));
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", 0);
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"file", L"\\Windows\\pword.exe");
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", L"Photo " + std::to_wstring(i));
        testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"icon", picture);
    });
    {
        const SIZE_T before = HeldBytes();
        PanelDriver<MovarinLauncherHome, IMovarinLauncherHome> panel(kWidth, 320);
        ASSERT_TRUE(panel.Ready());
        panel.Paint();
        panel.Tick(10);
        panel.Paint();
        GdiFlush();
        // The first cell, 32 pixels at the row's start, shows its photo.
        const DWORD centre = panel.surface().bits()[16 * kWidth + 16] & 0xFFFFFF;
        EXPECT_EQ(DWORD(GetRValue(kColour)) << 16 | GetGValue(kColour) << 8 | GetBValue(kColour),
                  centre);
        const SIZE_T held = HeldBytes() > before ? HeldBytes() - before : 0;
        EXPECT_LT(held, SIZE_T(16) << 20) << "bytes the panel holds for " << kPictures
                                          << " photos";
    }
}

}  // namespace
