// What the launcher on the home screen takes from its stored items and settings stays on the
// device: an item's picture, program or document and the install folder that the setup item
// starts the details opener from, named outside the device in any spelling, show and start
// nothing of this machine, as names that are not there do. A web address opens in the
// device's own browser.
#include <string>
#include <vector>

#include "bmp_files.h"
#include "current_folder.h"
#include "device/standin_setup.h"
#include "file_bytes.h"
#include "home_screen_fixture.h"
#include "item_kinds.h"
#include "machine_folder.h"
#include "message_pump.h"
#include "test_hooks/test_seams.h"

namespace {

using namespace homescreen;

constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";
constexpr COLORREF kPicture = RGB(250, 130, 10);

bool WriteSolidBmp(const std::wstring& path, int side, COLORREF colour) {
    return WriteFileBytes(path, BmpBytes(side, side, 24, [colour](int, int) {
                              return BmpPixel{GetBValue(colour), GetGValue(colour),
                                              GetRValue(colour), 255};
                          }));
}

class HomeScreenBoundaryTest : public HomeScreenTest {
protected:
    void SetUp() override {
        HomeScreenTest::SetUp();
        SetOption(L"Lines", 1);
        ASSERT_TRUE(device::InstallStandIns());
        device::ClearProgramStarts();
        seams::SetMessageBoxHook([this](HWND, const wchar_t* text, const wchar_t* caption, UINT) {
            boxes_.push_back(std::wstring(caption) + L": " + text);
            return IDOK;
        });
    }
    void TearDown() override {
        seams::SetMessageBoxHook({});
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        HomeScreenTest::TearDown();
    }

    // A fresh panel on a list of this one item, which it selects.
    void ShowOneItem(int kind, const std::wstring& file, const std::wstring& icon = L"") {
        const std::wstring key = std::wstring(kSettingsPath) + L"\\default";
        testreg::DeleteTree(HKEY_CURRENT_USER, key.c_str());
        testreg::WriteDword(HKEY_CURRENT_USER, (key + L"\\0").c_str(), L"type", DWORD(kind));
        testreg::WriteString(HKEY_CURRENT_USER, (key + L"\\0").c_str(), L"file", file);
        testreg::WriteString(HKEY_CURRENT_USER, (key + L"\\0").c_str(), L"title", L"Item");
        if (!icon.empty())
            testreg::WriteString(HKEY_CURRENT_USER, (key + L"\\0").c_str(), L"icon", icon);
        testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"cnt", 1);
        plugin_ = {};
        home_ = {};
        MakePanel();
        Start();
    }
    // The home screen's action key on the selected item.
    void Action() {
        HomePluginEvent e = MakeHomePluginEvent(kHomeEventAction, PanelRect(), TRUE);
        plugin_->OnEvent(&e);
    }
    // A stand-in program of the device under another name, which it logs its starts under.
    static bool CopyProgram(const std::wstring& to) {
        return CopyFileW(L"C:\\windows\\tmail.exe", to.c_str(), FALSE) != FALSE;
    }
    static bool Started(const wchar_t* program) {
        return !device::ProgramStarts(program).empty();
    }

    raii::ComInit com_{COINIT_APARTMENTTHREADED};  // as the home screen's thread has it
    std::vector<std::wstring> boxes_;
};

TEST_F(HomeScreenBoundaryTest, AnItemsPictureOutsideTheDeviceShowsNothingOfThisMachine) {
    MachineFolder machine;
    ASSERT_TRUE(machine.Ready());
    ASSERT_TRUE(WriteSolidBmp(machine.Path(L"rel.bmp"), 32, kPicture));
    ASSERT_TRUE(WriteSolidBmp(L"C:\\rel.bmp", 32, kPicture));
    std::vector<std::wstring> icons = machine.Spellings(L"rel.bmp");
    icons.push_back(machine.UnixPath(L"rel.bmp"));
    icons.insert(icons.begin(), L"\\rel.bmp");  // the same picture on the device shows
    // Started in a folder of this machine, as a host started from a shell is.
    wchar_t started[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, started);
    ASSERT_TRUE(RunFromTheProgramsFolder());
    for (const std::wstring& icon : icons) {
        SCOPED_TRACE(testing::PrintToString(icon));
        ShowOneItem(kKindDocument, L"\\My Documents\\note.txt", icon);
        // The one item of the row sits in its middle.
        EXPECT_EQ(icon == icons.front(), screen_.At(kWidth / 2, kCell / 2) == kPicture);
    }
    SetCurrentDirectoryW(started);
    DeleteFileW(L"C:\\rel.bmp");
}

// A program or document item named outside the device starts nothing: the machine's copy of a
// program stays unstarted, while the device's copy, started after it, runs.
TEST_F(HomeScreenBoundaryTest, AnItemOutsideTheDeviceStartsNothingOfThisMachine) {
    MachineFolder machine;
    ASSERT_TRUE(machine.Ready());
    ASSERT_TRUE(CopyProgram(machine.Path(L"machine.exe")));
    ASSERT_TRUE(CopyProgram(L"C:\\device.exe"));
    const std::vector<std::wstring> files = machine.Spellings(L"machine.exe");
    for (const std::wstring& file : files) {
        for (int kind : {kKindProgram, kKindDocument, kKindCustomFile}) {
            ShowOneItem(kind, file);
            Action();
        }
        // A start of the first spelling's would show within this time; the others' show at
        // the end, once the device's copy has run.
        if (file == files.front())
            ASSERT_FALSE(PumpUntil(3000, [] { return Started(L"machine.exe"); })) << file;
    }
    ShowOneItem(kKindProgram, L"\\device.exe");
    Action();
    EXPECT_TRUE(PumpUntil(20000, [] { return Started(L"device.exe"); }));
    PumpFor(500);
    EXPECT_EQ(std::vector<std::wstring>{}, device::ProgramStarts(L"machine.exe"));
    EXPECT_EQ(std::vector<std::wstring>{}, boxes_);
    DeleteFileW(L"C:\\device.exe");
}

// The setup item starts the details opener from the install folder; an install folder outside
// the device holds none: the start fails with the usual box, and the machine's copy never runs.
TEST_F(HomeScreenBoundaryTest, AnInstallFolderOutsideTheDeviceStartsNoOpenerOfThisMachine) {
    MachineFolder machine;
    ASSERT_TRUE(machine.Ready());
    ASSERT_TRUE(CopyProgram(machine.Path(L"tilerun.exe")));
    const std::wstring folder = machine.Spellings(L"")[0];
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder",
                         folder.substr(0, folder.size() - 1));
    ShowOneItem(kKindProgram, L"mlsetup");
    Action();
    PumpFor(1500);
    EXPECT_EQ(std::vector<std::wstring>{}, device::ProgramStarts(L"tilerun.exe"));
    EXPECT_EQ(std::vector<std::wstring>{L"Movarin Error: Failed run " + folder +
                                        L"tilerun.exe with error 2"},
              boxes_);
}

// A web item opens its address in the device's browser, which the device's shell knows for
// web addresses; nothing of this machine takes it.
TEST_F(HomeScreenBoundaryTest, AWebAddressOpensInTheDevicesBrowser) {
    ShowOneItem(kKindWebSite, L"http://example.invalid/x");
    Action();
    EXPECT_TRUE(PumpUntil(20000, [] { return Started(L"iexplore.exe"); }));
    EXPECT_EQ(std::vector<std::wstring>{L"http://example.invalid/x"},
              device::ProgramStarts(L"iexplore.exe"));
    EXPECT_EQ(std::vector<std::wstring>{}, boxes_);
}

}  // namespace
