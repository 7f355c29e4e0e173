// The stand-in phone's own home screen as it comes: everything its home data names is on the
// phone, so the screens come up without a word and show the phone's own plug-ins and item.
#include "host_test_support.h"

#include <gtest/gtest.h>
#include <registry_sandbox.h>
#include <screen_background.h>
#include <stand_in_home.h>

#include <string>
#include <utility>

using namespace hosttest;

namespace {

// What regsvr32 does with the phone's plug-in library.
void RegisterPhonePlugins() {
    HMODULE library = LoadLibraryW((BinDir() + L"homeplugins.dll").c_str());
    ASSERT_NE(nullptr, library);
    auto registerServer = reinterpret_cast<HRESULT(WINAPI*)()>(GetProcAddress(library, "DllRegisterServer"));
    ASSERT_NE(nullptr, registerServer);
    EXPECT_EQ(S_OK, registerServer());
    FreeLibrary(library);
}

// True when some pixel of the row band [top, bottom) differs from the wallpaper: something
// was drawn there.
bool DrawnBetween(const PixelBuffer& image, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width; ++x)
            if (PixelAt(image, x, y) != ScreenBackgroundAt(y, image.height)) return true;
    return false;
}

TEST(PhoneHome, BothScreensComeUpWithoutAWordAndShowThePhonesOwnParts) {
    standin::InstallHome();
    RegisterPhonePlugins();

    const struct {
        const wchar_t* program;
        int top, bottom;  // a band the phone's own part draws into
        const char* what;
    } cases[] = {
        {L"homehost.exe", 0, 40, "the clock, first in the scheme"},
        {L"todayhost.exe", 0, 20, "the messaging item, the only custom item"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::wstring png = TempPath(L"phone_home.png");
        std::string output;
        EXPECT_EQ(0u, RunProgram(c.program, L"--png \"" + png + L"\" --run-ms 500", &output));
        EXPECT_EQ("", output) << "a fresh phone has nothing to complain of";
        PixelBuffer image;
        ASSERT_TRUE(ReadPng(png, &image));
        EXPECT_TRUE(DrawnBetween(image, c.top, c.bottom));
    }
}

// The first row from the top, and the last, in which something is drawn over the wallpaper;
// -1 when nothing is.
std::pair<int, int> DrawnRows(const PixelBuffer& image) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height; ++y) {
        if (!DrawnBetween(image, y, y + 1)) continue;
        if (first < 0) first = y;
        last = y;
    }
    return {first, last};
}

// The messaging item's line grows with the phone's density and keeps room around it: the item
// is as high as 20 pixels are at 96 dpi, and its text stands inside it, uncut.
TEST(PhoneHome, TheMessagingItemGrowsWithTheDensity) {
    standin::InstallHome();
    for (const DWORD dpi : {96u, 192u}) {
        SCOPED_TRACE(dpi);
        SetPhoneDensity(dpi);
        const std::wstring png = TempPath(L"phone_today_dpi.png");
        std::string output;
        EXPECT_EQ(0u, RunProgram(L"todayhost.exe", L"--png \"" + png + L"\" --run-ms 500", &output))
            << output;
        PixelBuffer image;
        ASSERT_TRUE(ReadPng(png, &image));
        const int height = int(20 * dpi / 96);
        const auto rows = DrawnRows(image);
        EXPECT_GT(rows.first, 0) << "room above the text";
        EXPECT_LT(rows.second, height - 1) << "room below the text, inside the item";
        // The text is as tall as its density makes it: at 192 dpi it reaches past the
        // 96-dpi item's height.
        if (dpi == 192) EXPECT_GE(rows.second, 20);
    }
    SetPhoneDensity(96);
}

}  // namespace
