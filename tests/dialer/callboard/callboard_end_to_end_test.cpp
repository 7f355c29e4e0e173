// Callboard as installed on the stand-in phone: regsvr32 registers the class, imports the
// contacts of a seeded store and puts the dialer on the home screen and among the Today items;
// the stand-in home and Today screens create it by its class and show a contact's photo.
// Removing it asks whether to keep the list, unless the desktop product installed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "bmp_files.h"
#include "device/standin_setup.h"
#include "host_test_support.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"
#include "child_process.h"

namespace {

constexpr char kClsid[] = "747E2514-25BE-479E-9158-3C7C94801031";
constexpr wchar_t kClsidKey[] = L"CLSID\\{747E2514-25BE-479E-9158-3C7C94801031}";
constexpr wchar_t kSettings[] = L"Software\\Movarin\\Dialer";
constexpr wchar_t kInstallKey[] = L"Software\\MovarinDialer\\Dialer";
// The seeded contact's photo: one colour that nothing else on the screens has.
constexpr BmpPixel kPhoto = {160, 30, 200, 255};
constexpr COLORREF kPhotoColour = RGB(200, 30, 160);

std::wstring Dll() { return hosttest::BinDir() + L"Callboard.dll"; }

// Starts a program of the system folder; its process, or null.
raii::UniqueHandle Start(const std::wstring& commandLine) {
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::wstring line = commandLine;
    if (!StartProcess(nullptr, &line[0], FALSE, &si, &pi))
        return raii::UniqueHandle();
    CloseHandle(pi.hThread);
    return raii::UniqueHandle(pi.hProcess);
}

DWORD Finish(const raii::UniqueHandle& process, DWORD ms = 60000) {
    if (!process || WaitForSingleObject(process.get(), ms) != WAIT_OBJECT_0) return ~0u;
    DWORD code = ~0u;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

DWORD Regsvr32(const std::wstring& switches) {
    return Finish(Start(L"regsvr32.exe " + switches + L" \"" + Dll() + L"\""));
}

size_t CountPhotoPixels(const std::wstring& png) {
    PixelBuffer image;
    if (!hosttest::ReadPng(png, &image)) return 0;
    size_t count = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (hosttest::PixelAt(image, x, y) == kPhotoColour) ++count;
    return count;
}

// The question box of the process being removed: titled "Movarin Dialer"; its text.
HWND FindQuestion(DWORD waitMs, std::wstring* text) {
    for (DWORD waited = 0; waited < waitMs; waited += 100) {
        if (HWND box = FindWindowW(L"#32770", L"Movarin Dialer")) {
            EnumChildWindows(box, [](HWND child, LPARAM found) -> BOOL {
                wchar_t line[200] = {};
                GetWindowTextW(child, line, 200);
                if (wcsstr(line, L"keep")) *reinterpret_cast<std::wstring*>(found) = line;
                return TRUE;
            }, reinterpret_cast<LPARAM>(text));
            return box;
        }
        Sleep(100);
    }
    return nullptr;
}

class CallboardOnThePhone : public ::testing::Test {
protected:
    void SetUp() override {
        standin::InstallHome();
        ASSERT_TRUE(device::InstallStandIns());
        device::RemoveContacts();
        const std::wstring photo = hosttest::TempPath(L"seeded-photo.bmp");
        ASSERT_TRUE(WriteFileBytes(photo, BmpBytes(40, 40, 24, [](int, int) { return kPhoto; })));
        device::ContactRecord withPhoto;
        withPhoto.fileAs = L"Photo Person";
        withPhoto.mobile = L"+44 7700 900500";
        withPhoto.picture = photo;
        device::AddContact(withPhoto);
        device::ContactRecord without;
        without.fileAs = L"No Photo";
        without.mobile = L"+44 7700 900501";
        device::AddContact(without);
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", hosttest::BinDir());
    }
    void Register() {
        for (const wchar_t* platform : {L"PocketPC", L"Smartphone"}) {
            standin::SetPlatform(platform);
            ASSERT_EQ(0u, Regsvr32(L"/s"));
        }
    }
};

TEST_F(CallboardOnThePhone, RegistrationImportsThePhotosThatBothScreensShow) {
    Register();

    // The class rows.
    EXPECT_EQ(L"Free", testreg::ReadString(HKEY_CLASSES_ROOT,
                                           (std::wstring(kClsidKey) + L"\\InprocServer32").c_str(),
                                           L"ThreadingModel"));
    EXPECT_EQ(L"Callboard.MovarinDialerHome.1",
              testreg::ReadString(HKEY_CLASSES_ROOT, L"Callboard.MovarinDialerHome\\CurVer", L""));
    // The contact with a photo, then "Options"; the second registration kept the list.
    EXPECT_EQ(2u, testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"ContactNumber", 0));
    EXPECT_EQ(L"Photo Person", testreg::ReadString(HKEY_CURRENT_USER, kSettings, L"ContactName_0"));
    EXPECT_EQ(L"Options", testreg::ReadString(HKEY_CURRENT_USER, kSettings, L"ContactName_1"));
    EXPECT_NE(std::string::npos, standin::ActiveSchemeText().find(kClsid));

    const std::wstring home = hosttest::TempPath(L"callboard_home.png");
    ASSERT_EQ(0u, hosttest::RunProgram(L"homehost.exe", L"--png \"" + home + L"\" --run-ms 1500"));
    EXPECT_LT(400u, CountPhotoPixels(home)) << "the photo's cell on the home screen";

    standin::SetPlatform(L"PocketPC");
    const std::wstring today = hosttest::TempPath(L"callboard_today.png");
    ASSERT_EQ(0u, hosttest::RunProgram(L"todayhost.exe", L"--png \"" + today + L"\" --run-ms 3000"));
    EXPECT_LT(400u, CountPhotoPixels(today)) << "the photo's cell on the Today screen";
}

// Where a screen shows the photo's colour: the widest run of it along a line (one cell's
// photo), and the first and last lines that hold it.
struct PhotoSpan {
    int widest = 0, top = -1, bottom = -1;
};

PhotoSpan FindPhotos(const std::wstring& png) {
    PhotoSpan span;
    PixelBuffer image;
    if (!hosttest::ReadPng(png, &image)) return span;
    for (int y = 0; y < image.height; ++y) {
        int run = 0;
        for (int x = 0; x < image.width; ++x) {
            run = hosttest::PixelAt(image, x, y) == kPhotoColour ? run + 1 : 0;
            span.widest = std::max(span.widest, run);
            if (run == 0) continue;
            if (span.top < 0) span.top = y;
            span.bottom = y;
        }
    }
    return span;
}

// Six contacts with photos and "Options" on the phone's 240 x 320 screen, with nothing stored
// for the rows: cells of 48 pixels, four to a row. With automatic rows ("Auto grow", or "Lines"
// of 10 and more) the home screen shows both rows: it asks for the panel's height again once
// the list is loaded. Before: 96-pixel cells, and the home screen kept the one row it was
// told before the list was loaded.
TEST_F(CallboardOnThePhone, BothScreensShowEveryRowOfCellsSizedForThePhone) {
    for (int i = 1; i <= 5; ++i) {
        const std::wstring photo =
            hosttest::TempPath((L"seeded-photo-" + std::to_wstring(i) + L".bmp").c_str());
        ASSERT_TRUE(WriteFileBytes(photo, BmpBytes(40, 40, 24, [](int, int) { return kPhoto; })));
        device::ContactRecord another;
        another.fileAs = L"Photo Person " + std::to_wstring(i);
        another.mobile = L"+44 7700 90060" + std::to_wstring(i);
        another.picture = photo;
        device::AddContact(another);
    }
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettings);  // a list an earlier test left
    Register();
    ASSERT_EQ(7u, testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"ContactNumber", 0));

    for (DWORD lines : {0u, 12u}) {
        SCOPED_TRACE(lines);
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"Lines", lines);
        const std::wstring home = hosttest::TempPath(L"callboard_rows_home.png");
        ASSERT_EQ(0u,
                  hosttest::RunProgram(L"homehost.exe", L"--png \"" + home + L"\" --run-ms 1500"));
        const PhotoSpan shown = FindPhotos(home);
        // No size chosen: the cells follow the screen, and showing them stores none.
        const DWORD chosen = testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"row1-IconSize", 0);
        EXPECT_TRUE(chosen < 4 || chosen > 999) << chosen;
        EXPECT_GE(48, shown.widest) << "a photo within its 48-pixel cell";
        EXPECT_LE(30, shown.widest);
        // The second row's photos, a row of 48 and a gap of 4 below the first's.
        EXPECT_LE(52 + 30, shown.bottom - shown.top) << "lines " << shown.top << " to "
                                                     << shown.bottom;
    }

    standin::SetPlatform(L"PocketPC");
    const std::wstring today = hosttest::TempPath(L"callboard_rows_today.png");
    ASSERT_EQ(0u, hosttest::RunProgram(L"todayhost.exe", L"--png \"" + today + L"\" --run-ms 3000"));
    const PhotoSpan shown = FindPhotos(today);
    EXPECT_GE(48, shown.widest) << "a photo within its 48-pixel cell";
    EXPECT_LE(52 + 30, shown.bottom - shown.top);
}

TEST_F(CallboardOnThePhone, RemovalAsksToKeepTheListUnlessTheDesktopInstalledIt) {
    Register();
    // Installed by the desktop product: nothing is asked, everything stays.
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"IsDesktop", 1);
    raii::UniqueHandle removal = Start(L"regsvr32.exe /u /s \"" + Dll() + L"\"");
    std::wstring text;
    HWND box = FindQuestion(4000, &text);
    if (box) PostMessageW(box, WM_COMMAND, IDYES, 0);
    EXPECT_EQ(nullptr, box) << "asked: " << std::string(text.begin(), text.end());
    EXPECT_EQ(0u, Finish(removal));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    EXPECT_EQ(L"Photo Person", testreg::ReadString(HKEY_CURRENT_USER, kSettings, L"ContactName_0"));
    EXPECT_EQ(std::string::npos, standin::ActiveSchemeText().find(kClsid));

    // Installed on its own: the question, and No deletes the settings and the list.
    Register();
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"IsDesktop", 0);
    removal = Start(L"regsvr32.exe /u /s \"" + Dll() + L"\"");
    text.clear();
    box = FindQuestion(30000, &text);
    ASSERT_NE(nullptr, box);
    EXPECT_EQ(L"Do you want to keep options and contact list in memory?", text);
    PostMessageW(box, WM_COMMAND, IDNO, 0);
    EXPECT_EQ(0u, Finish(removal));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, kSettings));
    EXPECT_EQ(hosttest::BinDir(),
              testreg::ReadString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder"));
}

TEST_F(CallboardOnThePhone, RegistrationKeepsAListOfOneContact) {
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"ContactNumber", 1);
    testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"ContactID_0", 55);
    testreg::WriteString(HKEY_CURRENT_USER, kSettings, L"ContactName_0", L"Mine");
    Register();
    // Before: the import took the list for an empty one and replaced it.
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"ContactNumber", 0));
    EXPECT_EQ(L"Mine", testreg::ReadString(HKEY_CURRENT_USER, kSettings, L"ContactName_0"));
}

}  // namespace
