// The suite's libraries registered and removed by regsvr32, as the main job and the phone's
// installer do it, over and over: the home scheme keeps one active file and a few of the
// installer's own, the user's files stay byte for byte, a removal takes away what the install
// added and a removal that finds nothing changes nothing. A registration that cannot put its
// panel on the home screen says why on the registering program's output.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "child_process.h"
#include "device_files.h"
#include "host_test_support.h"
#include "raii.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"

namespace {

constexpr wchar_t kHomeFolder[] = L"\\Application Data\\Home\\";
constexpr char kLauncherClsid[] = "94359AE7-2C69-4099-9664-AFE65A197AB0";
constexpr char kTaskManagerClsid[] = "74391859-3719-4398-B1A7-2DCB1A54C119";
constexpr wchar_t kTodayItems[] = L"Software\\Microsoft\\Today\\Items";

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// regsvr32 with `options` on a library of the build; what it printed and its exit code.
ChildRun Regsvr32(const wchar_t* options, const wchar_t* library) {
    wchar_t system[MAX_PATH] = {};
    GetSystemDirectoryW(system, MAX_PATH);
    return RunChild(std::wstring(system) + L"\\regsvr32.exe",
                    std::wstring(options) + L" \"" + hosttest::BinDir() + library + L"\"", 30000);
}

void ExpectRegsvr32(const wchar_t* options, const wchar_t* library) {
    const ChildRun run = Regsvr32(options, library);
    EXPECT_EQ(0u, run.exitCode) << Narrow(options) << " " << Narrow(library) << ": " << run.output;
}

// Every file of the home scheme folder with its bytes, by lower-cased name.
std::map<std::wstring, std::string> HomeFiles() {
    std::map<std::wstring, std::string> files;
    WIN32_FIND_DATAW data;
    raii::UniqueFind find(
        FindFirstFileW(device::FilePath(std::wstring(kHomeFolder) + L"*").c_str(), &data));
    if (!find) return files;
    do {
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
        std::wstring name = data.cFileName;
        CharLowerBuffW(&name[0], static_cast<DWORD>(name.size()));
        files[name] = standin::ReadFile(kHomeFolder + name);
    } while (FindNextFileW(find.get(), &data));
    return files;
}

// Every place of the registry that installing or removing the suite may touch.
testreg::Tree DeviceRegistry() {
    testreg::Tree tree;
    for (const wchar_t* key : {L"Software\\Movarin", L"Software\\MovarinLauncher",
                               L"Software\\MovarinDialer", L"Software\\MovarinTaskManager",
                               L"Software\\MovarinDesktop", L"ControlPanel"})
        testreg::CollectTree(HKEY_CURRENT_USER, key, &tree);
    for (const wchar_t* key : {L"Software\\Microsoft\\Today", L"Software\\Microsoft\\CHome"})
        testreg::CollectTree(HKEY_LOCAL_MACHINE, key, &tree);
    return tree;
}

// What differs between two registry trees, one line per entry.
std::string Changes(const testreg::Tree& before, const testreg::Tree& after) {
    std::string out;
    for (const auto& entry : before) {
        const auto now = after.find(entry.first);
        if (now == after.end()) out += "  gone: " + Narrow(entry.first) + "\n";
        else if (now->second != entry.second) out += "  changed: " + Narrow(entry.first) + "\n";
    }
    for (const auto& entry : after)
        if (!before.count(entry.first)) out += "  added: " + Narrow(entry.first) + "\n";
    return out;
}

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
        for (const wchar_t* key : {L"Software\\MovarinLauncher", L"Software\\MovarinDialer",
                                   L"Software\\MovarinTaskManager", L"Software\\MovarinDesktop"})
            testreg::DeleteTree(HKEY_CURRENT_USER, key);
    }
    // The marks the desktop library leaves on a panel: its product name and "IsDesktop",
    // which also keeps the keep-settings question away (nobody could answer it here).
    static void MarkDesktop(const wchar_t* product) {
        testreg::WriteString(HKEY_CURRENT_USER,
                             (std::wstring(L"Software\\Movarin") + product + L"\\" + product).c_str(),
                             L"ProductName", L"Movarin Desktop");
        testreg::WriteDword(HKEY_CURRENT_USER, (std::wstring(L"Software\\Movarin\\") + product).c_str(),
                            L"IsDesktop", 1);
    }
};

// Installed again and again as a desktop product (each Smartphone registration picks the next
// scheme name) and removed in between: one active scheme that holds each panel once, the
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

    for (int round = 0; round < 6; ++round) {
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

// With the sliding-panel home on, a Pocket PC install still adds the panel's Today item;
// removal takes it away again and, finding none of the suite in the scheme, leaves the scheme
// and its files alone: the device is as before the install.
TEST_F(SuiteInstall, PocketPcRemovalUnderTheSlidingPanelHomeUndoesTheInstall) {
    standin::SetPlatform(L"PocketPC");
    MarkDesktop(L"Launcher");
    testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today\\Items\\\"Windows Default\"",
                        L"Enabled", 1);
    const testreg::Tree before = DeviceRegistry();
    const std::map<std::wstring, std::string> files = HomeFiles();

    ExpectRegsvr32(L"/s", L"Tilegrid.dll");
    ASSERT_TRUE(testreg::KeyExists(HKEY_LOCAL_MACHINE,
                                   (std::wstring(kTodayItems) + L"\\\"MovarinLauncher\"").c_str()));
    ExpectRegsvr32(L"/u /s", L"Tilegrid.dll");

    testreg::Tree after = DeviceRegistry();
    // The launcher's own settings (its first item list) stay: the desktop product keeps them.
    for (auto it = after.begin(); it != after.end();)
        it = it->first.rfind(L"Software\\Movarin\\Launcher", 0) == 0 ? after.erase(it) : std::next(it);
    testreg::Tree expected = before;
    for (auto it = expected.begin(); it != expected.end();)
        it = it->first.rfind(L"Software\\Movarin\\Launcher", 0) == 0 ? expected.erase(it) : std::next(it);
    EXPECT_EQ(expected, after) << Changes(expected, after);
    EXPECT_EQ(files, HomeFiles());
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
