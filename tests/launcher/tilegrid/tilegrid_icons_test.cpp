// The item icons linked into the Tilegrid library: every group that the item drawing asks for
// holds its three standard sizes, and the setup item's gear draws at 32 pixels.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "host_test_support.h"
#include "owners/raii.h"

namespace {

// The groups that the item drawing chooses by kind and state.
constexpr int kItemIconGroups[] = {226, 227, 228, 229, 236, 240, 242, 279, 280, 282, 283,
                                   284, 286, 287, 288, 290, 291, 292, 293, 294, 295, 296,
                                   297, 298, 299, 300, 301, 302, 303, 304, 305, 306};
constexpr int kSetupItemGroup = 229;

class TilegridIcons : public ::testing::Test {
protected:
    void SetUp() override {
        module_.reset(LoadLibraryW((hosttest::BinDir() + L"Tilegrid.dll").c_str()));
        ASSERT_TRUE(module_);
    }

    // Width of the image that the group offers for an exact size, or 0 when none is close.
    int ImageWidthInGroup(int group, int size) const {
        HRSRC dirInfo = FindResourceW(module_.get(), MAKEINTRESOURCEW(group), RT_GROUP_ICON);
        if (!dirInfo) return 0;
        auto* dir = static_cast<BYTE*>(LockResource(LoadResource(module_.get(), dirInfo)));
        const int id = LookupIconIdFromDirectoryEx(dir, TRUE, size, size, 0);
        HRSRC imageInfo = FindResourceW(module_.get(), MAKEINTRESOURCEW(id), RT_ICON);
        if (!imageInfo) return 0;
        const auto* header =
            static_cast<const BITMAPINFOHEADER*>(LockResource(LoadResource(module_.get(), imageInfo)));
        return header ? header->biWidth : 0;
    }

    raii::UniqueModule module_;
};

TEST_F(TilegridIcons, EveryItemGroupHoldsTheThreeStandardSizes) {
    for (int group : kItemIconGroups)
        for (int size : {16, 32, 64}) {
            SCOPED_TRACE(testing::Message() << "group " << group << " at " << size);
            EXPECT_EQ(size, ImageWidthInGroup(group, size));
        }
}

TEST_F(TilegridIcons, SetupItemGearDrawsAt32Pixels) {
    raii::UniqueIcon icon(static_cast<HICON>(
        LoadImageW(module_.get(), MAKEINTRESOURCEW(kSetupItemGroup), IMAGE_ICON, 32, 32, 0)));
    ASSERT_TRUE(icon);

    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB};
    void* bits = nullptr;
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    raii::UniqueBitmap dib(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(dib);
    raii::SelectObjectScope selected(dc.get(), dib.get());
    const RECT all = {0, 0, 32, 32};
    FillRect(dc.get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    EXPECT_TRUE(DrawIconEx(dc.get(), 0, 0, icon.get(), 0, 0, 0, nullptr, DI_NORMAL));
    GdiFlush();
    const auto pixel = [&](int x, int y) {
        return static_cast<const DWORD*>(bits)[y * 32 + x] & 0xFFFFFF;
    };
    // The corners and the gear's hole show the background; its rim is the gear's grey.
    EXPECT_EQ(0xFFFFFFu, pixel(0, 0));
    EXPECT_EQ(0xFFFFFFu, pixel(31, 31));
    EXPECT_EQ(0xFFFFFFu, pixel(16, 16));
    EXPECT_EQ(0x9AA6B0u, pixel(16, 24));
}

}  // namespace
