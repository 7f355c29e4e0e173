// The suite's libraries registered and removed by regsvr32, as the main job and the phone's
// installer do it, over and over: the home scheme keeps one active file and a few of the
// installer's own, the user's files stay byte for byte, and a removal that finds nothing
// changes nothing. A registration that cannot put its panel on the home screen says why on
// the registering program's output.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "device_state/device_files.h"
#include "device_state/device_state.h"
#include "install_steps.h"
#include "stand_in_home.h"

namespace {

using namespace install;

class SuiteInstall : public testing::Test {
protected:
    void SetUp() override { FreshPhone(L"Smartphone"); }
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
