// The suite's libraries registered and removed by regsvr32, as the main job and the phone's
// installer do it, over and over: the home scheme keeps one active file and a few of the
// installer's own, the user's files stay byte for byte, and a removal that finds nothing
// changes nothing. A registration that cannot put its panel on the home screen says why on
// the registering program's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "device_files.h"
#include "device_state.h"
#include "install_steps.h"
#include "raii.h"
#include "stand_in_home.h"

namespace {

using namespace install;

constexpr char kLauncherClsid[] = "94359AE7-2C69-4099-9664-AFE65A197AB0";
constexpr char kTaskManagerClsid[] = "74391859-3719-4398-B1A7-2DCB1A54C119";

size_t Count(const std::string& text, const char* part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class SuiteInstall : public testing::Test {
protected:
    void SetUp() override {
        standin::InstallHome();
        standin::SetPlatform(L"Smartphone");
        device::DeleteValue(L"WaitDivisor");
        for (const wchar_t* key : {L"Software\\MovarinLauncher", L"Software\\MovarinDialer",
                                   L"Software\\MovarinTaskManager", L"Software\\MovarinDesktop"})
            testreg::DeleteTree(HKEY_CURRENT_USER, key);
    }
};

// Installed again and again as a desktop product (each Smartphone registration picks the next
// scheme name), fifty times each, and removed in between: one active scheme that holds each panel once, the
// installer's files never more than the active scheme and its backup, the user's files as
// they were, and after each removal the user's scheme again, byte for byte.
TEST_F(SuiteInstall, RegisteringAndRemovingInARowKeepsOneSchemeAndFewFiles) {
    MarkDesktop(L"Launcher");
    MarkDesktop(L"TaskManager");
    const std::string work = "<?xml version=\"1.0\"?>\r\n<home><title>Work</title></home>\r\n";
    standin::WriteFile(std::wstring(kHomeFolder) + L"work.home.xml", work);
    const std::map<std::wstring, std::string> userFiles = HomeFiles();
    const std::string original = standin::ActiveSchemeText();
    ASSERT_EQ(2u, userFiles.size());
    // The installers' fixed waits for the home screen, a tenth as long: the rounds are many.
    device::WriteDword(L"WaitDivisor", 10);

    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        ExpectRegsvr32(L"/s", L"Tilegrid.dll");
        ExpectRegsvr32(L"/s", L"Procboard.dll");
        const std::string installed = standin::ActiveSchemeText();
        EXPECT_EQ(1u, Count(installed, kLauncherClsid));
        EXPECT_EQ(1u, Count(installed, kTaskManagerClsid));
        const std::map<std::wstring, std::string> files = HomeFiles();
        EXPECT_GE(userFiles.size() + 2, files.size()) << "the active scheme and its backup";
        for (const auto& file : userFiles) EXPECT_EQ(file.second, files.at(file.first));

        ExpectRegsvr32(L"/u /s", L"Tilegrid.dll");
        ExpectRegsvr32(L"/u /s", L"Procboard.dll");
        EXPECT_EQ(original, standin::ActiveSchemeText());
        EXPECT_GE(userFiles.size() + 2, HomeFiles().size());
    }
    const std::map<std::wstring, std::string> files = HomeFiles();
    for (const auto& file : userFiles) EXPECT_EQ(file.second, files.at(file.first));
}

// The home screen cannot take the new scheme: regsvr32 fails, prints the library's reason
// naming what is wrong, and the home screen keeps its scheme.
TEST_F(SuiteInstall, RegistrationThatCannotChangeTheHomeScreenPrintsWhy) {
    const std::wstring target = std::wstring(kHomeFolder) + L"fullmovrn1.home.xml";
    // A user's scheme whose path is a few characters short of the limit: the new name's is
    // longer than the home screen can open.
    const std::wstring longScheme = kHomeFolder + std::wstring(222, L'a') + L".home.xml";
    struct Row {
        const char* what;
        std::wstring scheme;  // made active first when not empty
        bool readOnlyTarget;
        const char* reason;
    };
    const Row rows[] = {
        {"read-only target", L"", true, "fullmovrn1.home.xml could not be written"},
        {"path too long", longScheme, false, "characters, more than the 259 the home screen can open"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        if (!row.scheme.empty()) {
            standin::WriteFile(row.scheme, standin::ActiveSchemeText());
            testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"Scheme", row.scheme);
        }
        if (row.readOnlyTarget) {
            standin::WriteFile(target, "old");
            ASSERT_TRUE(SetFileAttributesW(device::FilePath(target).c_str(), FILE_ATTRIBUTE_READONLY));
        }
        const std::wstring active = standin::ActiveScheme();
        const std::string activeText = standin::ActiveSchemeText();

        const ChildRun run = Regsvr32(L"/s", L"Tilegrid.dll");
        EXPECT_NE(0u, run.exitCode);
        EXPECT_NE(std::string::npos, run.output.find("Tilegrid.dll was not put on the home screen"))
            << run.output;
        EXPECT_NE(std::string::npos, run.output.find(row.reason)) << run.output;
        EXPECT_EQ(active, standin::ActiveScheme());
        EXPECT_EQ(activeText, standin::ActiveSchemeText());
        SetFileAttributesW(device::FilePath(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// The active scheme cannot be read: regsvr32 fails and prints the scheme and why, and the home
// screen and its folder stay as they were.
TEST_F(SuiteInstall, RegistrationThatCannotReadTheSchemeFailsWithItsReason) {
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

// A scheme whose folder holds the suite's words ("Movarin Themes") takes the panel: only the
// file name is renamed, and removal gives the scheme back byte for byte.
TEST_F(SuiteInstall, SchemeInAFolderNamedMovarinTakesThePanel) {
    const std::wstring folder = std::wstring(kHomeFolder) + L"Movarin Themes\\";
    ASSERT_TRUE(CreateDirectoryW(device::FilePath(folder).c_str(), nullptr));
    const std::string original = standin::ActiveSchemeText();
    standin::WriteFile(folder + L"work.home.xml", original);
    testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"Scheme", folder + L"work.home.xml");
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
TEST_F(SuiteInstall, InstallAndRemovalDeleteOnlyTheInstallersOwnFiles) {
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
        for (const std::wstring* file : {&row.ownFile, &row.backFile}) standin::WriteFile(*file, "mine");
        for (const wchar_t* options : {L"/s", L"/u /s"}) {
            SCOPED_TRACE(Narrow(options));
            testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"SchemeMovarinOwn", row.own);
            testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"SchemeMovarinBack", row.back);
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
TEST_F(SuiteInstall, PanelsOfOnePlaceComeOffInAnyOrder) {
    const wchar_t* libraries[] = {L"Tilegrid.dll", L"Callboard.dll", L"Procboard.dll"};
    for (const wchar_t* product : {L"Launcher", L"Dialer", L"TaskManager"}) MarkDesktop(product);
    const std::string original = standin::ActiveSchemeText();
    device::WriteDword(L"WaitDivisor", 10);
    int order[] = {0, 1, 2};
    do {
        SCOPED_TRACE(testing::Message() << "removed in the order " << order[0] << order[1] << order[2]);
        for (const wchar_t* library : libraries) ExpectRegsvr32(L"/s", library);
        const std::string installed = standin::ActiveSchemeText();
        EXPECT_EQ(1u, Count(installed, kLauncherClsid));
        EXPECT_EQ(1u, Count(installed, kTaskManagerClsid));
        for (int panel : order) ExpectRegsvr32(L"/u /s", libraries[panel]);
        EXPECT_EQ(original, standin::ActiveSchemeText());
    } while (std::next_permutation(std::begin(order), std::end(order)));
}

// Removing a library that was never registered, or again after its settings were deleted
// (the company key left empty), succeeds, asks nothing and changes nothing: no key, no value,
// no file. All five libraries, on both platforms.
TEST_F(SuiteInstall, RemovalThatFindsNothingChangesNothing) {
    struct Row {
        const char* what;
        const wchar_t* platform;
        bool emptyCompanyKey;
    };
    const Row rows[] = {
        {"never registered, Smartphone", L"Smartphone", false},
        {"settings deleted, Pocket PC", L"PocketPC", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        standin::SetPlatform(row.platform);
        if (row.emptyCompanyKey) testreg::CreateKey(HKEY_CURRENT_USER, L"Software\\Movarin");
        const testreg::Tree before = DeviceRegistry();
        const std::map<std::wstring, std::string> files = HomeFiles();
        for (const wchar_t* library : {L"Homeframe.dll", L"Procwatch.dll", L"Tilegrid.dll",
                                       L"Callboard.dll", L"Procboard.dll"}) {
            SCOPED_TRACE(Narrow(library));
            ExpectRegsvr32(L"/u /s", library);
            const testreg::Tree after = DeviceRegistry();
            EXPECT_EQ(before, after) << Changes(before, after);
            EXPECT_EQ(files, HomeFiles());
        }
    }
}

}  // namespace
