// The launcher's standard images on the stand-in phone, installed as the main job installs them:
// std.tgl beside Tilegrid.dll in the install folder. The home screen then draws the pack's image
// for an indicator's state, and without the pack the item's icon.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"
#include "file_bytes.h"
#include "host_test_support.h"
#include "image_pack.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"

namespace {

constexpr wchar_t kInstallFolder[] = L"C:\\Program Files\\Movarin";
constexpr wchar_t kSettings[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kItems[] = L"Software\\Movarin\\Launcher\\default";

// A picture of straight-alpha pixels (0xAARRGGBB), row by row from the top.
struct Picture {
    int size = 0;
    std::vector<uint32_t> pixels;
};

// A square 32-bit BMP, as the pack and the icons hold their images (rows from the bottom).
Picture FromBmpBits(const BYTE* bits, int size) {
    Picture picture{size, std::vector<uint32_t>(size_t(size) * size)};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const BYTE* p = bits + (size_t(size - 1 - y) * size + x) * 4;
            picture.pixels[size_t(y) * size + x] =
                (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    return picture;
}

Picture PackImage(const std::wstring& pack, const wchar_t* entry) {
    ImagePack images;
    images.SetPath(pack.c_str());
    BYTE* data = nullptr;
    DWORD size = 0;
    if (images.Open() != S_OK || images.ReadEntry(entry, &data, &size) != S_OK) return {};
    const int side = *reinterpret_cast<const int32_t*>(data + 18);
    const DWORD offset = *reinterpret_cast<const DWORD*>(data + 10);
    Picture picture = FromBmpBits(data + offset, side);
    free(data);
    return picture;
}

// The image of `size` pixels in an icon file of 32-bit images.
Picture IconImage(const std::wstring& path, int size) {
    const std::vector<BYTE> bytes = ReadFileBytes(path);
    const BYTE* data = bytes.data();
    if (bytes.size() < 6) return {};
    const int count = *reinterpret_cast<const WORD*>(data + 4);
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = data + 6 + 16 * i;
        if ((entry[0] ? entry[0] : 256) != size) continue;
        const DWORD offset = *reinterpret_cast<const DWORD*>(entry + 12);
        return FromBmpBits(data + offset + 40, size);
    }
    return {};
}

bool Near(uint32_t a, uint32_t b) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 6) return false;
    return true;
}

// Whether the screen shows `image` drawn `side` pixels wide at some place: nearly all of the
// opaque pixels of its upper `rows` eighths (taken from the image scaled by nearest pixel) are
// there. The lower half of an indicator with a gauge carries the gauge; translucent pixels mix
// with what lies below.
bool ShowsAt(const PixelBuffer& screen, const Picture& image, int side, int eighths) {
    std::vector<std::pair<int, uint32_t>> opaque;  // offset in the drawn square, colour
    for (int y = 0; y < side * eighths / 8; ++y)
        for (int x = 0; x < side; ++x) {
            const uint32_t p = image.pixels[size_t(y * image.size / side) * image.size +
                                            x * image.size / side];
            if ((p >> 24) == 0xFF) opaque.push_back({y * screen.width + x, p & 0xFFFFFF});
        }
    if (opaque.size() < 8) return false;
    const size_t allowedMisses = opaque.size() / 20;
    for (int top = 0; top + side <= screen.height; ++top)
        for (int left = 0; left + side <= screen.width; ++left) {
            const uint32_t* origin = &screen.pixels[size_t(top) * screen.width + left];
            size_t misses = 0;
            for (const auto& [offset, colour] : opaque)
                if (!Near(origin[offset], colour) && ++misses > allowedMisses) break;
            if (misses <= allowedMisses) return true;
        }
    return false;
}

// Shown at any width the cells may give it, from half its size to its full size; the whole of
// it, or its upper half (an indicator with a gauge).
constexpr int kWhole = 8, kUpperHalf = 4;
bool Shows(const PixelBuffer& screen, const Picture& image, int eighths) {
    if (image.size == 0) return false;
    for (int side = image.size; side >= image.size / 2; --side)
        if (ShowsAt(screen, image, side, eighths)) return true;
    return false;
}

class TilegridStdImagesTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        standin::InstallHome();
        standin::SetPlatform(L"Smartphone");
        CreateDirectoryW(L"C:\\Program Files", nullptr);
        CreateDirectoryW(kInstallFolder, nullptr);
        testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher",
                             L"InstallFolder", kInstallFolder);
        ASSERT_EQ(0u, RunCommandLine(L"regsvr32.exe /s \"" + hosttest::BinDir() +
                                       L"Tilegrid.dll\""));
        // One row: a battery and Bluetooth, the battery half full and off the charger,
        // Bluetooth on.
        const struct {
            DWORD kind;
            const wchar_t* file;
        } items[] = {{2, L"MovarinBattery"}, {30, L"MovarinBluetooth"}};
        for (DWORD i = 0; i < 2; ++i) {
            const std::wstring key = std::wstring(kItems) + L"\\" + std::to_wstring(i);
            testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", items[i].kind);
            testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"file", items[i].file);
            testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", items[i].file);
            testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"icon", L"");
            testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"params", L"");
            testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"appid", 0);
            testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"appdata", 0);
        }
        testreg::WriteDword(HKEY_CURRENT_USER, kItems, L"cnt", 2);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"Lines", 1);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"LineBreak0", 2);
        const wchar_t kDevice[] = L"Software\\StandIn\\Device";
        testreg::WriteDword(HKEY_LOCAL_MACHINE, (std::wstring(kDevice) + L"\\Power").c_str(),
                            L"BatteryLifePercent", 50);
        testreg::WriteDword(HKEY_LOCAL_MACHINE, (std::wstring(kDevice) + L"\\Power").c_str(),
                            L"ACLineStatus", 0);
        testreg::WriteDword(HKEY_LOCAL_MACHINE, (std::wstring(kDevice) + L"\\Bluetooth").c_str(),
                            L"Mode", 1);
    }

    static std::wstring Installed(const wchar_t* name) {
        return std::wstring(kInstallFolder) + L"\\" + name;
    }

    // The home screen once the radios have been asked (they show "switching" until then), its
    // picture read back; it stays beside the programs.
    static void Show(const wchar_t* name, PixelBuffer* image) {
        const std::wstring png = hosttest::BinDir() + name;
        std::string output;
        ASSERT_EQ(0u, hosttest::RunProgram(L"homehost.exe", L"--png \"" + png + L"\" --run-ms 7000",
                                           &output))
            << output;
        ASSERT_TRUE(hosttest::ReadPng(png, image));
    }
};

TEST_F(TilegridStdImagesTest, TheInstalledPackDrawsTheStatesImagesAndWithoutItTheIconsShow) {
    // Installed as the main job does: the suite's pack beside the library.
    const std::wstring pack = Installed(L"std.tgl");
    ASSERT_TRUE(CopyFileW((hosttest::BinDir() + L"std_images\\std.tgl").c_str(), pack.c_str(),
                          FALSE));
    PixelBuffer withPack;
    Show(L"std_images_home.png", &withPack);

    const Picture battery = PackImage(pack, L"std_bat-50_32_1.bmp");
    const Picture bluetooth = PackImage(pack, L"std_bt_32_1.bmp");
    ASSERT_EQ(32, battery.size) << "the pack holds the half battery at 32 pixels";
    ASSERT_EQ(32, bluetooth.size) << "the pack holds Bluetooth on at 32 pixels";
    const std::wstring icons = hosttest::BinDir() + L"std_images\\";
    const Picture batteryIcon = IconImage(icons + L"item_282.ico", 32);
    const Picture bluetoothIcon = IconImage(icons + L"item_303.ico", 32);
    ASSERT_EQ(32, batteryIcon.size);
    ASSERT_EQ(32, bluetoothIcon.size);

    EXPECT_TRUE(Shows(withPack, battery, kUpperHalf)) << "the half battery of the pack";
    EXPECT_TRUE(Shows(withPack, bluetooth, kWhole)) << "Bluetooth on of the pack";
    // Its neighbours are other pictures: the state chose the image.
    EXPECT_FALSE(Shows(withPack, PackImage(pack, L"std_bat-75_32_1.bmp"), kUpperHalf));
    for (const wchar_t* other : {L"std_btoff_32_1.bmp", L"std_btw_32_1.bmp", L"std_btd_32_1.bmp"})
        EXPECT_FALSE(Shows(withPack, PackImage(pack, other), kWhole)) << other;

    // Without the pack (and its cached index) the items fall back to their icons.
    DeleteFileW(pack.c_str());
    DeleteFileW(Installed(L"std.zdx").c_str());
    PixelBuffer withoutPack;
    Show(L"std_images_home_no_pack.png", &withoutPack);
    EXPECT_FALSE(Shows(withoutPack, battery, kUpperHalf));
    EXPECT_FALSE(Shows(withoutPack, bluetooth, kWhole));
    EXPECT_TRUE(Shows(withoutPack, batteryIcon, kUpperHalf)) << "the half battery's icon";
    EXPECT_TRUE(Shows(withoutPack, bluetoothIcon, kWhole)) << "Bluetooth's icon";
}

}  // namespace
