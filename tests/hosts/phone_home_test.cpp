// The stand-in phone's own home screen as it comes: everything its home data names is on the
// phone, so the screens come up without a word and show the phone's own plug-ins and item.
#include "host_test_support.h"

#include <gtest/gtest.h>
#include <registry_sandbox.h>
#include <screen_background.h>
#include <stand_in_home.h>

#include <string>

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

}  // namespace
