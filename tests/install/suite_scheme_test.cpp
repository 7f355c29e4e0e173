// The home scheme's files as the installers handle them through regsvr32: a scheme that cannot
// be read fails the registration with its reason, a folder's name is never renamed, the files
// that recorded names reach are deleted only when the installer made them, and panels that
// share one place come off in any order.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "device_state/device_files.h"
#include "device_state/device_state.h"
#include "install_steps.h"
#include "owners/raii.h"
#include "stand_in_home.h"

namespace {

using namespace install;

class SchemeFiles : public testing::Test {
protected:
    void SetUp() override { FreshPhone(L"Smartphone"); }
};

// The active scheme cannot be read: regsvr32 fails and prints the scheme and why, and the home
// screen and its folder stay as they were.
TEST_F(SchemeFiles, RegistrationThatCannotReadTheSchemeFailsWithItsReason) {
    const std::wstring active = kHomeFolder + std::wstring(L"full.home.xml");
    struct Row {
        const char* what;
        std::function<void()> arrange;
        bool heldOpen;  // by this program, letting nobody else read it
        const char* reason;
    };
    const Row rows[] = {
        {"scheme deleted", [&] { DeleteFileW(device::FilePath(active).c_str()); }, false,
         "full.home.xml cannot be read: "},
        {"its folder gone",
         [&] {
             testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"Scheme",
                                  L"\\Application Data\\Gone\\work.home.xml");
         },
         false, "Gone\\work.home.xml cannot be read: "},
        {"held open by another program", [] {}, true, "(error 80070020)"},
        {"5 MB", [&] { standin::WriteFile(active, std::string(5 * 1024 * 1024, ' ')); }, false,
         "it has 5242880 bytes, more than the 4194304 a scheme may have"},
        {"empty", [&] { standin::WriteFile(active, ""); }, false, "it is empty"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        row.arrange();
        const std::wstring scheme = standin::ActiveScheme();
        const std::map<std::wstring, std::string> files = HomeFiles();
        raii::UniqueHandle held;
        if (row.heldOpen)
            held.reset(CreateFileW(device::FilePath(active).c_str(), GENERIC_READ, 0, nullptr,
                                   OPEN_EXISTING, 0, nullptr));

        const ChildRun run = Regsvr32(L"/s", L"Tilegrid.dll");
        held.reset();
        EXPECT_NE(0u, run.exitCode);
        EXPECT_NE(std::string::npos, run.output.find("Tilegrid.dll was not put on the home screen"))
            << run.output;
        EXPECT_NE(std::string::npos, run.output.find(row.reason)) << run.output;
        EXPECT_EQ(scheme, standin::ActiveScheme());
        EXPECT_EQ(files, HomeFiles());
    }
}

// The active scheme is held open by another program while the panel is removed: regsvr32 /u
// fails and prints the scheme and why, the panel stays registered and on the home screen with
// its settings, and a removal once the scheme is free again finishes it.
TEST_F(SchemeFiles, RemovalThatCannotRewriteTheSchemeFailsAndKeepsThePanel) {
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"IsDesktop", 1);
    ExpectRegsvr32(L"/s", L"Tilegrid.dll");
    const std::wstring classKey = L"CLSID\\{" + std::wstring(kLauncherClsid, kLauncherClsid + 36) + L"}";
    ASSERT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, classKey.c_str()));
    const std::wstring scheme = standin::ActiveScheme();
    const std::string text = standin::ActiveSchemeText();
    ASSERT_EQ(1u, Count(text, kLauncherClsid));

    raii::UniqueHandle held(CreateFileW(device::FilePath(scheme).c_str(), GENERIC_READ, 0,
                                        nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(held);
    const ChildRun run = Regsvr32(L"/u", L"Tilegrid.dll");
    held.reset();
    EXPECT_NE(0u, run.exitCode);
    EXPECT_EQ(std::string::npos, run.output.find("Successfully unregistered")) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("was not taken off the home screen"))
        << run.output;
    EXPECT_NE(std::string::npos, run.output.find(Narrow(scheme))) << run.output;
    EXPECT_NE(std::string::npos, run.output.find("(error 80070020)")) << run.output;
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, classKey.c_str()));
    EXPECT_EQ(scheme, standin::ActiveScheme());
    EXPECT_EQ(text, standin::ActiveSchemeText());
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher",
                                     L"IsDesktop", 0));

    ExpectRegsvr32(L"/u /s", L"Tilegrid.dll");
    EXPECT_EQ(0u, Count(standin::ActiveSchemeText(), kLauncherClsid));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, classKey.c_str()));
}

// A scheme whose folder holds the suite's words ("Movarin Themes") takes the panel: only the
// file name is renamed, and removal gives the scheme back byte for byte.
TEST_F(SchemeFiles, SchemeInAFolderNamedMovarinTakesThePanel) {
    const std::wstring folder = std::wstring(kHomeFolder) + L"Movarin Themes\\";
    ASSERT_TRUE(CreateDirectoryW(device::FilePath(folder).c_str(), nullptr));
    const std::string original = standin::ActiveSchemeText();
    standin::WriteFile(folder + L"work.home.xml", original);
    testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"Scheme",
                         folder + L"work.home.xml");
    // No question on removal, and the panels' own naming: no product name.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"IsDesktop", 1);

    ExpectRegsvr32(L"/s", L"Tilegrid.dll");
    EXPECT_EQ(L"\\application data\\home\\movarin themes\\workmovrn1.home.xml",
              standin::ActiveScheme());
    EXPECT_EQ(1u, Count(standin::ActiveSchemeText(), kLauncherClsid));
    ExpectRegsvr32(L"/u /s", L"Tilegrid.dll");
    EXPECT_EQ(original, standin::ActiveSchemeText());
}

// The names of the installer's earlier files are values anyone can edit or restore: install and
// removal delete only files of the scheme folder that the installer's naming makes, never a
// user's scheme, a file reached through "..", in another folder or on a drive.
TEST_F(SchemeFiles, InstallAndRemovalDeleteOnlyTheInstallersOwnFiles) {
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\Launcher", L"IsDesktop", 1);
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring onDrive = std::wstring(temp) + L"fullmovrn1.home.xml";
    const std::wstring subfolder = std::wstring(kHomeFolder) + L"Other\\";
    struct Row {
        const char* what;
        std::wstring own, back;  // "SchemeMovarinOwn", "SchemeMovarinBack"
        std::wstring ownFile, backFile;  // the files they reach
    };
    const Row rows[] = {
        {"a user's scheme, a path through ..", kHomeFolder + std::wstring(L"work.home.xml"),
         kHomeFolder + std::wstring(L"..\\fullmovrn3.home.xml"),
         kHomeFolder + std::wstring(L"work.home.xml"), L"\\Application Data\\fullmovrn3.home.xml"},
        {"another drive, another folder", onDrive, subfolder + L"fullmovrn1.home.xml", onDrive,
         subfolder + L"fullmovrn1.home.xml"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CreateDirectoryW(device::FilePath(subfolder).c_str(), nullptr);
        for (const std::wstring* file : {&row.ownFile, &row.backFile})
            standin::WriteFile(*file, "mine");
        for (const wchar_t* options : {L"/s", L"/u /s"}) {
            SCOPED_TRACE(Narrow(options));
            testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"SchemeMovarinOwn",
                                 row.own);
            testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"SchemeMovarinBack",
                                 row.back);
            ExpectRegsvr32(options, L"Tilegrid.dll");
            for (const std::wstring* file : {&row.ownFile, &row.backFile})
                EXPECT_EQ("mine", standin::ReadFile(*file)) << Narrow(*file);
        }
        for (const std::wstring* file : {&row.ownFile, &row.backFile})
            DeleteFileW(device::FilePath(*file).c_str());
    }
}

// The three panels share one place (their "PluginIndex" is the same): taking them off in any
// order gives the scheme back byte for byte, without blank lines or lost indentation.
TEST_F(SchemeFiles, PanelsOfOnePlaceComeOffInAnyOrder) {
    const wchar_t* libraries[] = {L"Tilegrid.dll", L"Callboard.dll", L"Procboard.dll"};
    for (const wchar_t* product : {L"Launcher", L"Dialer", L"TaskManager"}) MarkDesktop(product);
    const std::string original = standin::ActiveSchemeText();
    device::WriteDword(L"WaitDivisor", 10);
    int order[] = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message()
                     << "removed in the order " << order[0] << order[1] << order[2]);
        for (const wchar_t* library : libraries) ExpectRegsvr32(L"/s", library);
        const std::string installed = standin::ActiveSchemeText();
        EXPECT_EQ(1u, Count(installed, kLauncherClsid));
        EXPECT_EQ(1u, Count(installed, kTaskManagerClsid));
        for (int panel : order) ExpectRegsvr32(L"/u /s", libraries[panel]);
        EXPECT_EQ(original, standin::ActiveSchemeText());
    } while (std::next_permutation(std::begin(order), std::end(order)));
}

}  // namespace
