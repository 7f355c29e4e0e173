// Tilegrid's registration entry points and its first item list, driven as the phone's
// installer and the details opener drive them: regsvr32 in a process of its own, and
// DoDetails(1001) on the class created from the library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <string>
#include <vector>

#include "device_state/device_files.h"
#include "host_test_support.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "stand_in_home.h"
#include "tilegrid_idl.h"
#include "child_process.h"

namespace {

constexpr wchar_t kClsid[] = L"{94359AE7-2C69-4099-9664-AFE65A197AB0}";
constexpr wchar_t kAppId[] = L"{3BEEEDED-A620-4FC7-9F2D-8DA0284F9308}";
constexpr wchar_t kTypeLibKey[] = L"TypeLib\\{FDEFFC91-8CDC-4404-8F39-B39366D83B26}";
constexpr wchar_t kSettings[] = L"Software\\Movarin\\Launcher";
constexpr wchar_t kItems[] = L"Software\\Movarin\\Launcher\\default";
constexpr wchar_t kInstall[] = L"Software\\MovarinLauncher\\Launcher";

// The keys under HKEY_CLASSES_ROOT that are the launcher's own.
const wchar_t* const kOwnKeys[] = {
    L"Tilegrid.MovarinLauncherHome.1",
    L"Tilegrid.MovarinLauncherHome",
    L"CLSID\\{94359AE7-2C69-4099-9664-AFE65A197AB0}",
    L"AppID\\{3BEEEDED-A620-4FC7-9F2D-8DA0284F9308}",
    L"AppID\\Tilegrid.DLL",
    kTypeLibKey,
};

std::wstring TilegridPath() { return hosttest::BinDir() + L"Tilegrid.dll"; }

// regsvr32 in silence; its exit code (0 when the entry point succeeded), ~0u when it did not
// run or end.
DWORD Regsvr32(const wchar_t* options) {
    STARTUPINFOW si = {sizeof(si)};
    PROCESS_INFORMATION pi = {};
    std::wstring line = std::wstring(L"regsvr32.exe ") + options + L" \"" + TilegridPath() + L"\"";
    if (!StartProcess(nullptr, &line[0], FALSE, &si, &pi))
        return ~0u;
    raii::UniqueHandle process(pi.hProcess), thread(pi.hThread);
    if (WaitForSingleObject(process.get(), 60000) != WAIT_OBJECT_0) return ~0u;
    DWORD code = ~0u;
    GetExitCodeProcess(process.get(), &code);
    return code;
}

// Every place that registering or unregistering the launcher may touch.
testreg::Tree TouchedRegistry() {
    testreg::Tree tree;
    for (const wchar_t* key : kOwnKeys) testreg::CollectTree(HKEY_CLASSES_ROOT, key, &tree);
    testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin", &tree);
    testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher", &tree);
    testreg::CollectTree(HKEY_CURRENT_USER, L"ControlPanel", &tree);
    testreg::CollectTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Today", &tree);
    testreg::CollectTree(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome", &tree);
    return tree;
}

// One stored item, as the launcher writes an item: kind, file, title, icon, params, ids.
void StoreItem(int index, DWORD kind, const wchar_t* file, const wchar_t* title) {
    const std::wstring key = std::wstring(kItems) + L"\\" + std::to_wstring(index);
    testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"type", kind);
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"file", file);
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"title", title);
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"icon", L"");
    testreg::WriteString(HKEY_CURRENT_USER, key.c_str(), L"params", L"");
    testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"appid", 0);
    testreg::WriteDword(HKEY_CURRENT_USER, key.c_str(), L"appdata", 0);
}

std::wstring StoredFile(int index) {
    const std::wstring key = std::wstring(kItems) + L"\\" + std::to_wstring(index);
    return testreg::ReadString(HKEY_CURRENT_USER, key.c_str(), L"file");
}

DWORD StoredCount() { return testreg::ReadDword(HKEY_CURRENT_USER, kItems, L"cnt", 0); }

// The stored lists that the first-run list may replace and those it must keep.
struct ListCase {
    const char* what;
    std::vector<std::pair<DWORD, const wchar_t*>> stored;  // kind, file
    bool replaced;
};
const ListCase kListCases[] = {
    {"nothing stored", {}, true},
    {"the setup item alone", {{0, L"mlsetup"}}, true},
    {"one program of the user's", {{0, L"\\Windows\\calc.exe"}}, false},
    {"one indicator of the user's", {{2, L"MovarinBattery"}}, false},
    {"two items", {{0, L"mlsetup"}, {0, L"\\Windows\\calc.exe"}}, false},
};

void StoreList(const ListCase& c) {
    for (size_t i = 0; i < c.stored.size(); ++i)
        StoreItem(static_cast<int>(i), c.stored[i].first, c.stored[i].second, L"Mine");
    if (!c.stored.empty())
        testreg::WriteDword(HKEY_CURRENT_USER, kItems, L"cnt", DWORD(c.stored.size()));
}

// A kept list is the stored one item for item; a replaced one is the first-run list, whose
// first row starts with the sound switch.
void ExpectListAfter(const ListCase& c) {
    if (c.replaced) {
        EXPECT_LT(2u, StoredCount());
        EXPECT_EQ(L"MovarinSound", StoredFile(0));
        EXPECT_EQ(2u, testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"Lines", 0));
        return;
    }
    ASSERT_EQ(c.stored.size(), StoredCount());
    for (size_t i = 0; i < c.stored.size(); ++i) EXPECT_EQ(c.stored[i].second, StoredFile(int(i)));
    EXPECT_EQ(99u, testreg::ReadDword(HKEY_CURRENT_USER, kSettings, L"Lines", 99));
}

class TilegridRegistration : public testing::Test {
protected:
    void SetUp() override {
        standin::InstallHome();
        standin::SetPlatform(L"Smartphone");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        for (const wchar_t* key : kOwnKeys) testreg::DeleteTree(HKEY_CLASSES_ROOT, key);
        testreg::WriteString(HKEY_CURRENT_USER, kInstall, L"InstallFolder", hosttest::BinDir());
    }
    // The desktop mark keeps the keep-settings question away: nobody could answer it inside
    // regsvr32 here.
    static void MarkDesktop() {
        testreg::WriteDword(HKEY_CURRENT_USER, kSettings, L"IsDesktop", 1);
    }
};

// The rows of the launcher's class, written out here as the phone's registry must hold them.
TEST_F(TilegridRegistration, RegsvrWritesTheLauncherRowsAndUnregisterTakesThemAway) {
    const std::wstring clsidKey = std::wstring(L"CLSID\\") + kClsid;
    const testreg::Tree expected = {
        {L"Tilegrid.MovarinLauncherHome.1|(key)", L""},
        {L"Tilegrid.MovarinLauncherHome.1|", L"MovarinLauncherHome Class"},
        {L"Tilegrid.MovarinLauncherHome.1\\CLSID|(key)", L""},
        {L"Tilegrid.MovarinLauncherHome.1\\CLSID|", kClsid},
        {L"Tilegrid.MovarinLauncherHome|(key)", L""},
        {L"Tilegrid.MovarinLauncherHome|", L"MovarinLauncherHome Class"},
        {L"Tilegrid.MovarinLauncherHome\\CLSID|(key)", L""},
        {L"Tilegrid.MovarinLauncherHome\\CLSID|", kClsid},
        {L"Tilegrid.MovarinLauncherHome\\CurVer|(key)", L""},
        {L"Tilegrid.MovarinLauncherHome\\CurVer|", L"Tilegrid.MovarinLauncherHome.1"},
        {clsidKey + L"|(key)", L""},
        {clsidKey + L"|", L"MovarinLauncherHome Class"},
        {clsidKey + L"|AppID", kAppId},
        {clsidKey + L"\\ProgID|(key)", L""},
        {clsidKey + L"\\ProgID|", L"Tilegrid.MovarinLauncherHome.1"},
        {clsidKey + L"\\VersionIndependentProgID|(key)", L""},
        {clsidKey + L"\\VersionIndependentProgID|", L"Tilegrid.MovarinLauncherHome"},
        {clsidKey + L"\\Programmable|(key)", L""},
        {clsidKey + L"\\InprocServer32|(key)", L""},
        {clsidKey + L"\\InprocServer32|", TilegridPath()},
        {clsidKey + L"\\InprocServer32|ThreadingModel", L"Free"},
        {clsidKey + L"\\TypeLib|(key)", L""},
        {clsidKey + L"\\TypeLib|", L"{FDEFFC91-8CDC-4404-8F39-B39366D83B26}"},
        {std::wstring(L"AppID\\") + kAppId + L"|(key)", L""},
        {std::wstring(L"AppID\\") + kAppId + L"|", L"Tilegrid"},
        {L"AppID\\Tilegrid.DLL|(key)", L""},
        {L"AppID\\Tilegrid.DLL|AppID", kAppId},
    };

    ASSERT_EQ(0u, Regsvr32(L"/s"));
    testreg::Tree written;
    for (const wchar_t* key : kOwnKeys)
        if (key != kTypeLibKey) testreg::CollectTree(HKEY_CLASSES_ROOT, key, &written);
    EXPECT_EQ(expected, written);
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, kTypeLibKey));

    MarkDesktop();
    ASSERT_EQ(0u, Regsvr32(L"/u /s"));
    for (const wchar_t* key : kOwnKeys) {
        SCOPED_TRACE(testing::Message() << std::string(key, key + wcslen(key)));
        EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, key));
    }
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, L"CLSID"));
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT, L"AppID"));
}

// Removing a launcher that is not (or no longer) registered is no failure, and the second
// removal finds nothing left to change.
TEST_F(TilegridRegistration, UnregisteringBeforeRegisteringOrTwiceSucceedsAndChangesNothing) {
    MarkDesktop();
    const testreg::Tree fresh = TouchedRegistry();
    EXPECT_EQ(0u, Regsvr32(L"/u /s")) << "before any registration";
    EXPECT_EQ(fresh, TouchedRegistry());

    ASSERT_EQ(0u, Regsvr32(L"/s"));
    EXPECT_EQ(0u, Regsvr32(L"/u /s"));
    const testreg::Tree removed = TouchedRegistry();
    const std::wstring scheme = standin::ActiveScheme();
    const std::string schemeText = standin::ActiveSchemeText();
    EXPECT_EQ(0u, Regsvr32(L"/u /s")) << "a second time";
    EXPECT_EQ(removed, TouchedRegistry());
    EXPECT_EQ(scheme, standin::ActiveScheme());
    EXPECT_EQ(schemeText, standin::ActiveSchemeText());
}

// Registration writes the first-run list only over a list the user put nothing into.
TEST_F(TilegridRegistration, RegistrationKeepsAUserListOfOneItem) {
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StoreList(c);
        ASSERT_EQ(0u, Regsvr32(L"/s"));
        ExpectListAfter(c);
    }
}

// The details opener's "test" word: DoDetails(1001) on the class the library creates.
HRESULT RunDefaultListCommand() {
    raii::UniqueModule library(LoadLibraryW(TilegridPath().c_str()));
    if (!library) return E_FAIL;
    using GetClassObject = HRESULT(WINAPI*)(REFCLSID, REFIID, void**);
    auto getClassObject =
        reinterpret_cast<GetClassObject>(GetProcAddress(library.get(), "DllGetClassObject"));
    if (!getClassObject) return E_FAIL;
    raii::ComPtr<IClassFactory> factory;
    HRESULT hr = getClassObject(CLSID_MovarinLauncherHome, IID_IClassFactory, factory.put_void());
    if (FAILED(hr)) return hr;
    raii::ComPtr<IMovarinLauncherHome> home;
    hr = factory->CreateInstance(nullptr, __uuidof(IMovarinLauncherHome), home.put_void());
    if (FAILED(hr)) return hr;
    return home->DoDetails(0, 1001, 0);
}

TEST_F(TilegridRegistration, DefaultListCommandKeepsAUserListOfOneItem) {
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    for (const ListCase& c : kListCases) {
        SCOPED_TRACE(c.what);
        SetUp();
        StoreList(c);
        EXPECT_EQ(S_OK, RunDefaultListCommand());
        ExpectListAfter(c);
    }
}

// A phone without a Start Menu folder of its own keeps its shortcuts in \Windows: the first
// list takes them from the device's \Windows, wherever the writing program was started
// (regsvr32 and Tilerun run in the folder of the shell that started them, here one on
// another drive than the device's C:).
TEST_F(TilegridRegistration, FirstListWithoutAStartMenuTakesTheShortcutsOfTheDevicesWindows) {
    constexpr wchar_t kUserShellFolders[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    const std::wstring binDir = hosttest::BinDir();
    ASSERT_TRUE(SetCurrentDirectoryW(binDir.c_str()));
    ASSERT_NE(L'C', towupper(binDir[0]));
    raii::ComInit com(COINIT_APARTMENTTHREADED);
    struct Way {
        const char* what;
        bool regsvr;
    } const ways[] = {{"registration", true}, {"the details opener's test word", false}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        SetUp();
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettings);
        testreg::WriteString(HKEY_CURRENT_USER, kUserShellFolders, L"Start Menu",
                             L"C:\\NoStartMenu");
        CreateDirectoryW(device::FilePath(L"\\Windows\\Start Menu").c_str(), nullptr);
        CreateDirectoryW(device::FilePath(L"\\Windows\\Start Menu\\Programs").c_str(), nullptr);
        standin::WriteFile(L"\\Windows\\Start Menu\\Programs\\Notes.lnk",
                           "22#\"\\Windows\\pnotes.exe\"");
        if (way.regsvr)
            ASSERT_EQ(0u, Regsvr32(L"/s"));
        else
            ASSERT_EQ(S_OK, RunDefaultListCommand());
        std::vector<std::wstring> files;
        for (DWORD i = 0; i < StoredCount(); ++i) files.push_back(StoredFile(int(i)));
        EXPECT_NE(files.end(), std::find(files.begin(), files.end(),
                                         L"\\windows\\Start Menu\\Programs\\Notes.lnk"));
    }
}

// A first item list that cannot be written (the user may not write the launcher's key) fails
// regsvr32; once the key can be written, registering writes the list.
TEST_F(TilegridRegistration, RegsvrFailsWhenTheFirstItemListCannotBeWritten) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kSettings);
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kSettings, false));
    EXPECT_NE(0u, Regsvr32(L"/s"));
    EXPECT_EQ(0u, StoredCount());
    ASSERT_TRUE(testreg::SetKeyWritable(HKEY_CURRENT_USER, kSettings, true));
    EXPECT_EQ(0u, Regsvr32(L"/s"));
    EXPECT_LT(2u, StoredCount());
}

// A target scheme that cannot be written (read-only, or held open by another program) keeps
// the launcher off the home screen, and every later registration picks the same name: the
// registration says so, and the home screen keeps its scheme. Once the file can be written,
// registering works.
TEST_F(TilegridRegistration, RegsvrFailsWhileTheNewSchemeCannotBeWritten) {
    const std::wstring target =
        device::FilePath(L"\\Application Data\\Home\\fullmovrn1.home.xml");
    const std::wstring active = standin::ActiveScheme();
    const std::string activeText = standin::ActiveSchemeText();
    for (bool readOnly : {true, false}) {
        SCOPED_TRACE(readOnly ? "read-only" : "held open");
        standin::WriteFile(L"\\Application Data\\Home\\fullmovrn1.home.xml", "old");
        raii::UniqueHandle held;
        if (readOnly) {
            ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
        } else {
            held.reset(CreateFileW(target.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                                   nullptr));
            ASSERT_TRUE(held);
        }
        EXPECT_NE(0u, Regsvr32(L"/s"));
        EXPECT_EQ(active, standin::ActiveScheme());
        EXPECT_EQ(activeText, standin::ActiveSchemeText());
        EXPECT_NE(0u, Regsvr32(L"/s")) << "the next registration meets the same file";
        EXPECT_EQ(active, standin::ActiveScheme());
        held.reset();
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    EXPECT_EQ(0u, Regsvr32(L"/s"));
    EXPECT_NE(std::string::npos,
              standin::ActiveSchemeText().find("94359AE7-2C69-4099-9664-AFE65A197AB0"));
}

}  // namespace
