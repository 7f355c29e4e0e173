// The Smartphone home scheme: file naming, insertion and removal of the panel's element, and
// the whole install and removal on the stand-in device.
#include "home_scheme_edit.h"

#include <gtest/gtest.h>

#include <string>

#include "device_state/device_files.h"
#include "home_scheme_files.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "settings_key.h"
#include "stand_in_home.h"
#include "child_process.h"

namespace {

constexpr wchar_t kLauncherKey[] = L"Software\\Movarin\\Launcher";
const std::string kLine =
    "\r\n\t<plugin clsid=\"{94359AE7-2C69-4099-9664-AFE65A197AB0}\" name=\"MovarinLauncher\" "
    "height=\"32\"/>\r\n";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class HomeSchemeTest : public testing::Test {
protected:
    void SetUp() override {
        standin::InstallHome();
        standin::SetPlatform(L"Smartphone");
    }
    HomeInstaller launcher_{kLauncherInstaller};
};

TEST_F(HomeSchemeTest, FileNamingTable) {
    struct Row {
        const char* what;
        const wchar_t* scheme;  // null: no "Scheme" value
        const wchar_t* product;
        const wchar_t* current;
        const wchar_t* newName;
        const wchar_t* backup;
    };
    const Row rows[] = {
        {"no value", nullptr, nullptr, L"\\Application Data\\Home\\full.home.xml",
         L"\\application data\\home\\fullmovrn1.home.xml",
         L"\\application data\\home\\fullmovrn3.home.xml"},
        {"empty value", L"", nullptr, L"\\Application Data\\Home\\full.home.xml",
         L"\\application data\\home\\fullmovrn1.home.xml",
         L"\\application data\\home\\fullmovrn3.home.xml"},
        {"second install alternates", L"\\application data\\home\\fullmovrn1.home.xml", nullptr,
         L"\\application data\\home\\fullmovrn1.home.xml",
         L"\\application data\\home\\fullmovrn2.home.xml",
         L"\\application data\\home\\fullmovrn3.home.xml"},
        {"third install alternates back", L"\\application data\\home\\fullmovrn2.home.xml",
         nullptr, L"\\application data\\home\\fullmovrn2.home.xml",
         L"\\application data\\home\\fullmovrn1.home.xml",
         L"\\application data\\home\\fullmovrn3.home.xml"},
        {"mixed case", L"\\Application Data\\Home\\Full.Home.XML", nullptr,
         L"\\Application Data\\Home\\Full.Home.XML",
         L"\\application data\\home\\fullmovrn1.home.xml",
         L"\\application data\\home\\fullmovrn3.home.xml"},
        // The backup name would be the active file: it takes another name.
        {"active backup", L"\\application data\\home\\fullmovrn3.home.xml", nullptr,
         L"\\application data\\home\\fullmovrn3.home.xml",
         L"\\application data\\home\\fullmovrn1.home.xml",
         L"\\application data\\home\\fullmovrn1movarin4.home.xml"},
        // Without ".home.xml" the new name would be the active file: the suffix follows it.
        {"other naming", L"\\Application Data\\Home\\scheme.xml", nullptr,
         L"\\Application Data\\Home\\scheme.xml",
         L"\\application data\\home\\scheme.xml.movrn1.home.xml",
         L"\\application data\\home\\scheme.xml.movrn3.home.xml"},
        {"desktop, no value", nullptr, L"Movarin Desktop",
         L"\\Application Data\\Home\\mvorbit.home.xml",
         L"\\application data\\home\\mvorbit.m1.home.xml",
         L"\\application data\\home\\oldmvorbit.m1.home.xml"},
        {"desktop over a plain scheme", L"\\Application Data\\Home\\full.home.xml",
         L"Movarin Desktop", L"\\Application Data\\Home\\full.home.xml",
         L"\\application data\\home\\full.mvorbit.home.xml",
         L"\\application data\\home\\full.oldmvorbit.home.xml"},
        // From then on ".m1" and ".m2" take turns, as the plain names do.
        {"desktop, next", L"\\application data\\home\\mvorbit.m1.home.xml", L"Movarin Desktop",
         L"\\application data\\home\\mvorbit.m1.home.xml",
         L"\\application data\\home\\mvorbit.m2.home.xml",
         L"\\application data\\home\\oldmvorbit.m2.home.xml"},
        {"desktop alternates back", L"\\application data\\home\\full.mvorbit.m2.home.xml",
         L"Movarin Desktop", L"\\application data\\home\\full.mvorbit.m2.home.xml",
         L"\\application data\\home\\full.mvorbit.m1.home.xml",
         L"\\application data\\home\\full.oldmvorbit.m1.home.xml"},
        // A name grown by many installs comes back to the short one; a folder's word is no mark.
        {"desktop, grown name", L"\\M1 Data\\full.mvorbit.m1.m2.m3.m4.mvorbit.m1.home.xml",
         L"Movarin Desktop", L"\\M1 Data\\full.mvorbit.m1.m2.m3.m4.mvorbit.m1.home.xml",
         L"\\m1 data\\full.mvorbit.m1.home.xml", L"\\m1 data\\full.oldmvorbit.m1.home.xml"},
        // A folder may hold the suite's words: only the file name is renamed.
        {"folder of the suite's words", L"\\Application Data\\Home\\Movarin Themes\\Work.home.xml",
         nullptr, L"\\Application Data\\Home\\Movarin Themes\\Work.home.xml",
         L"\\application data\\home\\movarin themes\\workmovrn1.home.xml",
         L"\\application data\\home\\movarin themes\\workmovrn3.home.xml"},
        {"empty product name is none", L"\\Application Data\\Home\\full.home.xml", L"",
         L"\\Application Data\\Home\\full.home.xml",
         L"\\application data\\home\\fullmovrn1.home.xml",
         L"\\application data\\home\\fullmovrn3.home.xml"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testreg::DeleteTree(HKEY_CURRENT_USER, standin::kSchemeKey);
        if (row.scheme) testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"Scheme", row.scheme);
        testreg::CreateKey(HKEY_CURRENT_USER, standin::kSchemeKey);
        SettingsKey home(L"Launcher", L"Movarin");
        home.HomeControlPanel = 1;
        std::wstring current, newName, backup;
        EXPECT_EQ(1, ChooseSchemeFiles(launcher_, home, current, newName, backup, row.product));
        EXPECT_EQ(row.current, current);
        EXPECT_EQ(row.newName, newName);
        EXPECT_EQ(row.backup, backup);
    }
}

// InsertPluginLine on small schemes, written to a file and read back.
TEST_F(HomeSchemeTest, InsertionFixtures) {
    struct Row {
        const char* what;
        DWORD index;
        std::string scheme;
        std::string expected;
    };
    const std::string t = "<title>T</title>";
    const std::string tm = "<title>T Movarin</title>";
    const Row rows[] = {
        {"first", 1, t + "<plugin a/><plugin b/><plugin c/>\n",
         tm + kLine + "<plugin a/><plugin b/><plugin c/>\n"},
        {"middle", 2, t + "<plugin a/><plugin b/><plugin c/>\n",
         tm + "<plugin a/>" + kLine + "<plugin b/><plugin c/>\n"},
        {"past the end goes before the last", 4, t + "<plugin a/><plugin b/><plugin c/>\n",
         tm + "<plugin a/><plugin b/>" + kLine + "<plugin c/>\n"},
        {"index 0 right after the titles", 0, t + "\n<plugin a/>\n",
         tm + kLine + "\n<plugin a/>\n"},
        {"no element at all", 3, t + "\n</home>\n", tm + kLine + "\n</home>\n"},
        {"commented-out element is not counted", 1,
         t + "<!-- <plugin x/> --><plugin a/><plugin b/>\n",
         tm + "<!-- <plugin x/> -->" + kLine + "<plugin a/><plugin b/>\n"},
        {"commented-out element between", 2,
         t + "<plugin a/><!-- <plugin x/> --><plugin b/><plugin c/>\n",
         tm + "<plugin a/><!-- <plugin x/> -->" + kLine + "<plugin b/><plugin c/>\n"},
        // A comment that closed before the element does not hide it, even when another
        // comment follows.
        {"closed comment hides nothing", 1, t + "<!-- c --><plugin a/><!-- d --><plugin b/>\n",
         tm + "<!-- c -->" + kLine + "<plugin a/><!-- d --><plugin b/>\n"},
        {"marked title is not marked again", 1, tm + "<plugin a/>\n", tm + kLine + "<plugin a/>\n"},
        {"every title marked", 1, "<title>A</title><title>B</title><plugin a/>\n",
         "<title>A Movarin</title><title>B Movarin</title>" + kLine + "<plugin a/>\n"},
        {"no title", 1, "<plugin a/>\n", kLine + "<plugin a/>\n"},
    };
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"insert.home.xml";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"PluginIndex", row.index);
        {
            raii::UniqueHandle file(
                CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            ASSERT_TRUE(file);
            EXPECT_EQ(1, InsertPluginLine(launcher_, row.scheme.data(),
                                          static_cast<int>(row.scheme.size()), file.get()));
        }
        EXPECT_EQ(row.expected, standin::ReadFile(path));
    }
    raii::UniqueHandle readOnly(
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    const std::string scheme = t + "<plugin a/>\n";
    EXPECT_EQ(0, InsertPluginLine(launcher_, scheme.data(), static_cast<int>(scheme.size()),
                                  readOnly.get()))
        << "a write that fails is reported";
    readOnly.reset();
    DeleteFileW(path.c_str());
}

TEST(HomeSchemeRemoval, RemovesElementsAndTheirLineOnly) {
    // The launcher, the dialer and the task manager installed at one place in this order: the
    // later lines go in between the earlier framings and elements.
    const std::string framing = "\r\n\t";
    const std::string launcher = kLine.substr(3);
    const std::string dialer = "<plugin clsid=\"{747E2514-25BE-479E-9158-3C7C94801031}\" "
                               "name=\"MovarinDialer\" height=\"32\"/>\r\n";
    const std::string taskManager = "<plugin clsid=\"{74391859-3719-4398-B1A7-2DCB1A54C119}\" "
                                    "name=\"MovarinTaskManager\" height=\"32\"/>\r\n";
    struct Row {
        const char* what;
        std::string scheme;
        std::string expected;
        int result;
    };
    const Row rows[] = {
        {"inserted line goes whole", "<a/>" + kLine + "<b/>\n", "<a/><b/>\n", 1},
        {"other whitespace stays", "<a/>\n  <plugin clsid=\"{94359AE7-2C69-4099-9664-AFE65A197AB0}\"/>\n<b/>\n",
         "<a/>\n  \n<b/>\n", 1},
        {"every copy", "<a/>" + kLine + "<b/>" + kLine + "<c/>\n", "<a/><b/><c/>\n", 1},
        {"absent", "<a/><b/>\n", "<a/><b/>\n", 0},
        {"the oldest of three of one place",
         "<a/>\r\n\t" + framing + framing + framing + taskManager + dialer + launcher + "<b/>",
         "<a/>\r\n\t" + framing + framing + taskManager + dialer + "<b/>", 1},
        // The text outside an element never takes its neighbours with it.
        {"text outside an element", "<plugin x/><note id=\"94359AE7-2C69-4099-9664-AFE65A197AB0\"/>\n",
         "<plugin x/><note id=\"94359AE7-2C69-4099-9664-AFE65A197AB0\"/>\n", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::string buffer = row.scheme;
        int length = static_cast<int>(buffer.size());
        EXPECT_EQ(row.result,
                  RemovePluginEntries(&buffer[0], length, "94359AE7-2C69-4099-9664-AFE65A197AB0"));
        EXPECT_EQ(row.expected, buffer.substr(0, length));
        EXPECT_EQ(std::string(buffer.size() - length, '\0'), buffer.substr(length));
    }
}

TEST_F(HomeSchemeTest, InstallThenUninstallLeavesTheSchemeAsItWas) {
    const std::wstring original = standin::ActiveScheme();
    const std::string before = standin::ActiveSchemeText();
    ASSERT_FALSE(before.empty()) << "the stand-in device has its scheme";
    EXPECT_EQ(0, IsInHomeScheme(launcher_, 0));

    ASSERT_EQ(1, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    EXPECT_EQ(L"\\application data\\home\\fullmovrn1.home.xml", standin::ActiveScheme());
    const std::string installed = standin::ActiveSchemeText();
    EXPECT_EQ(1u, Count(installed, kLine));
    EXPECT_NE(std::string::npos, installed.find("<title>Full Movarin</title>"));
    // "PluginIndex" 4 by default: before the fourth visible element; the commented one does
    // not count.
    EXPECT_NE(std::string::npos, installed.find(kLine + "<plugin clsid=\"{3C2B0A7D-5E61-4E27-9C0B-8D2F1A6B4C04}\""));
    const std::wstring backup =
        testreg::ReadString(HKEY_CURRENT_USER, standin::kSchemeKey, L"SchemeMovarinBack");
    EXPECT_EQ(L"\\application data\\home\\fullmovrn3.home.xml", backup);
    const std::string backupText = standin::ReadFile(backup);
    EXPECT_EQ(1u, Count(backupText, kLine));
    EXPECT_EQ(std::string::npos, backupText.find("D3997C0E-F6D0-4850-84A0-15DF5264264B"));
    EXPECT_EQ(before, standin::ReadFile(original)) << "the old scheme file is never written";
    EXPECT_EQ(1, IsInHomeScheme(launcher_, 0));

    // A second install leaves exactly one element.
    ASSERT_EQ(1, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    EXPECT_EQ(L"\\application data\\home\\fullmovrn2.home.xml", standin::ActiveScheme());
    EXPECT_EQ(installed, standin::ActiveSchemeText());

    RemoveFromHomeScheme(launcher_, 0);
    EXPECT_EQ(L"\\application data\\home\\fullmovrn1.home.xml", standin::ActiveScheme());
    EXPECT_EQ(before, standin::ActiveSchemeText());
    EXPECT_EQ(0, IsInHomeScheme(launcher_, 0));

    // Taking off a panel that is not there writes nothing.
    RemoveFromHomeScheme(launcher_, 0);
    EXPECT_EQ(L"\\application data\\home\\fullmovrn1.home.xml", standin::ActiveScheme());
}

TEST_F(HomeSchemeTest, TitleMarkStaysWhileAnotherPanelIsShown) {
    HomeInstaller dialer(kDialerInstaller);
    ASSERT_EQ(1, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    ASSERT_EQ(1, ApplyHomeScheme(dialer, 0, 0, nullptr, 0));
    EXPECT_EQ(1u, Count(standin::ActiveSchemeText(), " Movarin</title>"));
    RemoveFromHomeScheme(launcher_, 0);
    EXPECT_NE(std::string::npos, standin::ActiveSchemeText().find("<title>Full Movarin</title>"));
    RemoveFromHomeScheme(dialer, 0);
    EXPECT_NE(std::string::npos, standin::ActiveSchemeText().find("<title>Full</title>"));
}

// Only the marks that installing added come off with the last panel: a title that ended in
// " Movarin" before is the user's, whichever panels came and went in between.
TEST_F(HomeSchemeTest, UninstallKeepsTheTitlesTheUserHadBefore) {
    HomeInstaller dialer(kDialerInstaller);
    std::string text = standin::ActiveSchemeText();
    text.insert(text.find("\t<default"), "\t<title>Work Movarin</title>\r\n");
    standin::WriteFile(standin::ActiveScheme(), text);
    const std::string before = standin::ActiveSchemeText();

    ASSERT_EQ(1, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    ASSERT_EQ(1, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));  // installed again
    ASSERT_EQ(1, ApplyHomeScheme(dialer, 0, 0, nullptr, 0));
    const std::string installed = standin::ActiveSchemeText();
    EXPECT_NE(std::string::npos, installed.find("<title>Full Movarin</title>"));
    EXPECT_NE(std::string::npos, installed.find("<title>Work Movarin</title>"));
    EXPECT_EQ(std::string::npos, installed.find("Movarin Movarin"));

    RemoveFromHomeScheme(dialer, 0);
    RemoveFromHomeScheme(launcher_, 0);
    EXPECT_EQ(before, standin::ActiveSchemeText());
}

// The new file cannot be created (a folder holds its name) while the backup can: the home
// screen must keep its working scheme.
TEST_F(HomeSchemeTest, SchemeThatCannotBeWrittenWholeNeverBecomesActive) {
    const std::wstring original = standin::ActiveScheme();
    ASSERT_TRUE(CreateDirectoryW(
        device::FilePath(L"\\Application Data\\Home\\fullmovrn1.home.xml").c_str(), nullptr));
    EXPECT_EQ(0, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    EXPECT_EQ(original, standin::ActiveScheme());
    EXPECT_EQ(L"", testreg::ReadString(HKEY_CURRENT_USER, standin::kSchemeKey, L"SchemeMovarinBack"));
}

// Runs a Unix tool on a file of the device. Wine starts one like any program, but its process
// handle tells neither the end nor the exit code, so the caller waits for the effect.
void RunUnixTool(const std::wstring& tool, const std::wstring& devicePath) {
    wchar_t prefix[MAX_PATH] = {};
    if (!GetEnvironmentVariableW(L"MOVARIN_TEST_PREFIX", prefix, MAX_PATH)) return;
    std::wstring unixPath = std::wstring(prefix) + L"/drive_c";
    for (wchar_t c : devicePath) unixPath += c == L'\\' ? L'/' : c;
    std::wstring line = L"Z:\\bin\\" + tool + L" \"" + unixPath + L"\"";
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    if (!StartProcess(nullptr, &line[0], FALSE, &si, &pi))
        return;
    raii::UniqueHandle process(pi.hProcess), thread(pi.hThread);
    WaitForSingleObject(process.get(), 10000);
}

// True once the file exists and every write to it fails (waits up to 30 s for it to appear:
// the tool starts slowly when the machine is busy).
bool WritesFail(const std::wstring& devicePath) {
    for (int tries = 0; tries < 300; ++tries, Sleep(100)) {
        raii::UniqueHandle file(CreateFileW(device::FilePath(devicePath).c_str(), GENERIC_WRITE,
                                            0, nullptr, OPEN_EXISTING, 0, nullptr));
        if (!file) continue;
        DWORD written = 0;
        return !WriteFile(file.get(), "x", 1, &written, nullptr);
    }
    return false;
}

// The new file opens but the disk fills up while it is written (the file is a link to the
// Unix device that is always full): the half-written file must not become the scheme, even
// though the backup is then written whole.
TEST_F(HomeSchemeTest, SchemeCutShortByAFullDiskNeverBecomesActive) {
    const std::wstring original = standin::ActiveScheme();
    const std::wstring newFile = L"\\Application Data\\Home\\fullmovrn1.home.xml";
    RunUnixTool(L"ln -s /dev/full", newFile);
    if (!WritesFail(newFile)) GTEST_SKIP() << "no link to a full device can be made here";
    EXPECT_EQ(0, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    EXPECT_EQ(original, standin::ActiveScheme());
    EXPECT_EQ(L"", testreg::ReadString(HKEY_CURRENT_USER, standin::kSchemeKey, L"SchemeMovarinBack"));
    // DeleteFile does not take the link away under Wine, so the Unix tool does; the next test
    // needs the name free, so wait for it as long as a busy machine may take.
    RunUnixTool(L"rm -f", newFile);
    for (int tries = 0; tries < 300 && standin::FileExists(newFile); ++tries) Sleep(100);
    ASSERT_FALSE(standin::FileExists(newFile)) << "the link to the full device is still there";
}

TEST_F(HomeSchemeTest, UnreadableOrEmptySchemeChangesNothing) {
    const std::wstring original = standin::ActiveScheme();
    standin::WriteFile(original, "");
    EXPECT_EQ(0, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    EXPECT_EQ(original, standin::ActiveScheme());
    EXPECT_FALSE(standin::FileExists(L"\\application data\\home\\fullmovrn1.home.xml"));

    testreg::WriteString(HKEY_CURRENT_USER, standin::kSchemeKey, L"Scheme",
                         L"\\Application Data\\Home\\missing.home.xml");
    EXPECT_EQ(0, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
    EXPECT_EQ(1, IsInHomeScheme(launcher_, 0)) << "an unreadable scheme counts as holding it";
}

TEST_F(HomeSchemeTest, SlidingPanelHomeKeepsTheSchemeUntouched) {
    struct Row {
        const char* what;
        DWORD enabled;
        bool probeInScheme;
        int active;
    };
    const Row rows[] = {
        {"plain home", 0, false, 0},
        {"CHome enabled", 1, false, 1},
        {"CHome other value", 2, false, 0},
        {"sliding panel in the scheme", 0, true, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome", L"Enabled", row.enabled);
        if (row.probeInScheme) {
            std::string text = standin::ActiveSchemeText();
            text.insert(text.find("</home>"),
                        "\t<plugin clsid=\"{E9267CAB-02EE-4f37-8216-6BF6A8FF5A71}\" name=\"SlidingPanel\"/>\r\n");
            standin::WriteFile(standin::ActiveScheme(), text);
        }
        EXPECT_EQ(row.active, IsCHomeActive(launcher_));
        const std::wstring before = standin::ActiveScheme();
        EXPECT_EQ(row.active ? 0 : 1, ApplyHomeScheme(launcher_, 0, 0, nullptr, 0));
        if (row.active) {
            EXPECT_EQ(before, standin::ActiveScheme());
        }
    }
}

TEST_F(HomeSchemeTest, PocketPcAsksTheCHomeAndTodayDefaultKeys) {
    standin::SetPlatform(L"PocketPC");
    EXPECT_EQ(0, IsCHomeActive(launcher_));
    testreg::WriteDword(HKEY_LOCAL_MACHINE,
                        L"Software\\Microsoft\\Today\\Items\\\"Windows Default\"", L"Enabled", 1);
    EXPECT_EQ(1, IsCHomeActive(launcher_));
    testreg::WriteDword(HKEY_LOCAL_MACHINE,
                        L"Software\\Microsoft\\Today\\Items\\\"Windows Default\"", L"Enabled", 0);
    testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome", L"Enabled", 3);
    EXPECT_EQ(1, IsCHomeActive(launcher_)) << "any nonzero value on Pocket PC";
}

}  // namespace
