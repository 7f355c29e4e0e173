// Item icons by kind and resolution, the applet list they borrow from, and the icon an item
// draws when it has neither an image file nor a standard image. The fixtures' icons are solid
// on their left half and transparent on their right half, one colour per image.
#include <gtest/gtest.h>

#include <thread>

#include "applet_list.h"
#include "archive_fixtures.h"
#include "device_state/device_section.h"
#include "item_drawing.h"
#include "item_icon.h"
#include "item_store.h"
#include "memory_dib.h"
#include "registry_sandbox.h"
#include "test_hooks/tick_source.h"

namespace {

constexpr COLORREF kBackground = RGB(0, 0, 0xFF);
constexpr COLORREF kProgramRed = RGB(200, 0, 0);
constexpr COLORREF kDocumentTeal = RGB(0, 160, 160);
constexpr COLORREF kGroup16Green = RGB(0, 200, 0);
constexpr COLORREF kGroup32Yellow = RGB(255, 255, 0);
constexpr COLORREF kGroupLowPurple = RGB(128, 0, 128);

std::wstring BesideTest(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + name;
}

int IconSide(HICON icon) {
    ICONINFO info = {};
    if (!GetIconInfo(icon, &info)) return 0;
    raii::UniqueBitmap colour(info.hbmColor), mask(info.hbmMask);
    BITMAP bitmap = {};
    GetObjectW(mask.get(), sizeof(bitmap), &bitmap);
    return bitmap.bmWidth;
}

// The colour of the icon's solid half, drawn at its natural size on the background.
COLORREF SolidHalf(HICON icon) {
    const int side = IconSide(icon);
    MemoryDib dib(64, 64, kBackground);
    DrawIconEx(dib.dc(), 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
    return dib.At(side / 4, side / 2);
}

TEST(ItemIconSizes, LoadPlanByResolution) {
    struct Row {
        int dpi;
        bool small;
        int wanted, standard;
        bool resize;
    } rows[] = {
        {96, false, 32, 32, false}, {96, true, 16, 16, false},
        {192, false, 64, 64, false}, {192, true, 32, 32, false},
        {100, false, 33, 32, false},  // within 3248 / 768 + 1 = 5 of the standard size
        {100, true, 17, 16, false},
        {120, false, 40, 64, true},  {120, true, 20, 32, true},
        {131, true, 22, 32, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dpi << (r.small ? " small" : " large"));
        const IconLoadPlan plan = PlanIconLoad(ScaledIconProduct(r.dpi, r.small));
        EXPECT_EQ(r.wanted, plan.wanted);
        EXPECT_EQ(r.standard, plan.standard);
        EXPECT_EQ(r.resize, plan.resize);
    }
    // Wine's screen is at 96 dpi.
    EXPECT_EQ(16, IconSizes().small);
    EXPECT_EQ(32, IconSizes().large);
}

class ItemIconTest : public testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        device::Section(L"Power").Clear();
        // Wine's registry lacks the ".exe" type that Windows maps to "exefile" (whose icon is
        // the program's own); without it every program gets the shell's generic icon.
        testreg::WriteString(HKEY_CLASSES_ROOT, L".exe", L"", L"exefile");
        // A document type whose icon is the probe program's second icon.
        testreg::WriteString(HKEY_CLASSES_ROOT, L".mvdoc", L"", L"Movarin.TestDocument");
        testreg::WriteString(HKEY_CLASSES_ROOT, L"Movarin.TestDocument\\DefaultIcon", L"",
                             BesideTest(L"icon_probe.exe") + L",1");
        WriteBytes(folder_.Path(L"letter.mvdoc"), BytesOf("text"));
    }
    void TearDown() override { seams::SetTickSource(nullptr); }

    ScratchFolder folder_;
    ItemStore store_;
};

TEST_F(ItemIconTest, IconsByKind) {
    const std::wstring probe = BesideTest(L"icon_probe.exe");
    const std::wstring document = folder_.Path(L"letter.mvdoc");
    struct Row {
        const char* what;
        int kind;
        std::wstring file;
        bool small;
        COLORREF solid;  // kBackground: an icon of the shell's own, any colour
        int side;        // 0: no icon
    } rows[] = {
        {"program, large", kKindProgram, probe, false, kProgramRed, 32},
        {"program, small", kKindProgram, probe, true, kProgramRed, 16},
        {"custom file", kKindCustomFile, probe, false, kProgramRed, 32},
        {"document by its type", kKindDocument, document, false, kDocumentTeal, 32},
        {"document, small", kKindDocument, document, true, kDocumentTeal, 16},
        {"folder row", kKindFolderGroup, folder_.path(), false, kBackground, 32},
        {"setup item, large", kKindProgram, kSetupItemFile, false, kGroup32Yellow, 32},
        {"setup item, small", kKindProgram, kSetupItemFile, true, kGroup16Green, 16},
        {"missing program", kKindProgram, folder_.Path(L"gone.exe"), false, 0, 0},
        {"kind without an icon", kKindTask, probe, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        LauncherItem item(r.kind, r.file, L"t", L"", L"", &store_);
        EXPECT_EQ(nullptr, ItemIcon(item, r.small, true)) << "nothing cached before a load";
        HICON icon = ItemIcon(item, r.small, false);
        if (r.side == 0) {
            EXPECT_EQ(nullptr, icon);
            continue;
        }
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(r.side, IconSide(icon));
        if (r.solid != kBackground) {
            EXPECT_EQ(r.solid, SolidHalf(icon));
        }
        EXPECT_EQ(icon, ItemIcon(item, r.small, true)) << "kept on the item";
        EXPECT_EQ(icon, ItemIcon(item, r.small, false)) << "loaded once";
        EXPECT_EQ(nullptr, ItemIcon(item, !r.small, true)) << "the other size is separate";
    }
}

// A battery's icon group follows its charge; a new group drops the icons of the old one.
TEST_F(ItemIconTest, NewIconGroupReloads) {
    DWORD now = 1000;
    seams::SetTickSource([&now] { return now; });
    device::Section power(L"Power");
    power.WriteDword(L"BatteryLifePercent", 100);
    LauncherItem battery(kKindBattery, L"MovarinBattery", L"t", L"", L"", &store_);
    HICON full = ItemIcon(battery, false, false);
    ASSERT_NE(nullptr, full);
    EXPECT_EQ(kGroup32Yellow, SolidHalf(full));

    power.WriteDword(L"BatteryLifePercent", 10);
    now += 5000;
    EXPECT_EQ(nullptr, ItemIcon(battery, false, true)) << "the old group's icon is forgotten";
    HICON low = ItemIcon(battery, false, false);
    ASSERT_NE(nullptr, low);
    EXPECT_EQ(kGroupLowPurple, SolidHalf(low));
}

TEST_F(ItemIconTest, AppletsFromTheAppletLibrary) {
    FillAppletList(store_, L"icon_test_applets.cpl");
    ASSERT_EQ(2u, store_.Applets().size()) << "the applet whose inquiry fails is skipped";
    const LauncherItem& sounds = *store_.Applets()[0];
    const LauncherItem& clock = *store_.Applets()[1];
    EXPECT_EQ(kKindApplet, sounds.Kind());
    EXPECT_EQ(L"Sounds", sounds.Title());
    EXPECT_EQ(L"Sounds", sounds.File());
    EXPECT_EQ(0, sounds.AppId());
    EXPECT_EQ(0x1230u, sounds.AppData());
    EXPECT_EQ(L"Clock", clock.Title());
    EXPECT_EQ(2, clock.AppId());
    EXPECT_EQ(0x1232u, clock.AppData());
    ASSERT_NE(nullptr, clock.largeIcon) << "the applet's icon outlives its library";
    EXPECT_EQ(kDocumentTeal, SolidHalf(clock.largeIcon));

    HICON small = nullptr;
    {
        LauncherItem item(kKindApplet, L"Clock", L"Clock", L"", L"", &store_);
        item.SetAppId(2);
        EXPECT_EQ(clock.largeIcon, ItemIcon(item, false, false)) << "the large icon is borrowed";
        small = ItemIcon(item, true, false);
        ASSERT_NE(nullptr, small);
        EXPECT_NE(clock.largeIcon, small);
        EXPECT_EQ(16, IconSide(small));
        EXPECT_EQ(kDocumentTeal, SolidHalf(small));

        LauncherItem unknown(kKindApplet, L"X", L"X", L"", L"", &store_);
        unknown.SetAppId(1);
        EXPECT_EQ(nullptr, ItemIcon(unknown, false, false));
    }
    // The item destroyed its own small copy, never the applet list's icon.
    EXPECT_EQ(32, IconSide(clock.largeIcon));
    EXPECT_EQ(kDocumentTeal, SolidHalf(clock.largeIcon));
}

// The item picker loads icons on a thread of its own.
TEST_F(ItemIconTest, LoadsOnAnotherThread) {
    LauncherItem program(kKindProgram, BesideTest(L"icon_probe.exe"), L"t", L"", L"", &store_);
    LauncherItem setup(kKindProgram, kSetupItemFile, L"t", L"", L"", &store_);
    HICON programIcon = nullptr, setupIcon = nullptr;
    std::thread loader([&] {
        programIcon = ItemIcon(program, true, false);
        setupIcon = ItemIcon(setup, true, false);
    });
    loader.join();
    ASSERT_NE(nullptr, programIcon);
    ASSERT_NE(nullptr, setupIcon);
    EXPECT_EQ(kProgramRed, SolidHalf(programIcon));
    EXPECT_EQ(kGroup16Green, SolidHalf(setupIcon));
}

// Without an image file or a standard image the item draws its icon, colour-keyed: the icon's
// transparent half and the inset keep what was there.
TEST_F(ItemIconTest, ItemWithOnlyAnIconDrawsIt) {
    ASSERT_TRUE(store_.Blender().Available()) << "AlphaBlend of the stand-in CoreDll";
    LauncherItem setup(kKindProgram, kSetupItemFile, L"t", L"", L"", &store_);

    // A 40-pixel cell takes the large icon; inset 4 leaves it its own 32 pixels.
    MemoryDib dib(40, 40, kBackground);
    raii::UniqueFont font(CreateFontW(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, L"Tahoma"));
    HGDIOBJ oldFont = SelectObject(dib.dc(), font.get());
    SetTextColor(dib.dc(), RGB(1, 2, 3));
    const DcState before = DcState::Of(dib.dc());
    EXPECT_TRUE(DrawItemImage(setup, dib.dc(), RECT{0, 0, 40, 40}, 4, false));
    ExpectSameState(before, dib.dc());
    SelectObject(dib.dc(), oldFont);
    EXPECT_EQ(kGroup32Yellow, dib.At(5, 5));
    EXPECT_EQ(kGroup32Yellow, dib.At(19, 35));
    EXPECT_EQ(kBackground, dib.At(20, 20)) << "the icon's transparent half";
    EXPECT_EQ(kBackground, dib.At(3, 20)) << "the inset";
    EXPECT_EQ(kBackground, dib.At(36, 20));

    // A cell no wider than the small size takes the small icon, stretched over the cell.
    MemoryDib small(16, 16, kBackground);
    DrawItem(setup, small.dc(), RECT{0, 0, 16, 16}, 0, OverlayFont(), true, false);
    EXPECT_EQ(kGroup16Green, small.At(3, 8));
    EXPECT_EQ(kBackground, small.At(12, 8));

    // A program draws the shell's icon of its file.
    LauncherItem program(kKindProgram, BesideTest(L"icon_probe.exe"), L"t", L"", L"", &store_);
    MemoryDib shell(32, 32, kBackground);
    EXPECT_TRUE(DrawItemImage(program, shell.dc(), RECT{0, 0, 32, 32}, 0, false));
    EXPECT_EQ(kProgramRed, shell.At(8, 16));
    EXPECT_EQ(kBackground, shell.At(24, 16));

    // An item with no icon at all draws nothing.
    LauncherItem task(kKindTask, L"x", L"t", L"", L"", &store_);
    MemoryDib none(40, 40, kBackground);
    EXPECT_FALSE(DrawItemImage(task, none.dc(), RECT{0, 0, 40, 40}, 4, false));
    EXPECT_EQ(kBackground, none.At(10, 20));
}

// The shell's folder icon carries its own alpha, which the key blit refuses; it is blended
// by itself into the inner rectangle.
TEST_F(ItemIconTest, IconWithAlphaDrawsItself) {
    LauncherItem folder(kKindFolderGroup, folder_.path(), L"t", L"", L"", &store_);
    MemoryDib dib(40, 40, kBackground);
    EXPECT_TRUE(DrawItemImage(folder, dib.dc(), RECT{0, 0, 40, 40}, 4, false));
    int changed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inner = x >= 4 && x < 36 && y >= 4 && y < 36;
            if (dib.At(x, y) == kBackground) continue;
            EXPECT_TRUE(inner) << x << "," << y << " lies outside the inner rectangle";
            ++changed;
        }
    EXPECT_GT(changed, 100);
}

}  // namespace
