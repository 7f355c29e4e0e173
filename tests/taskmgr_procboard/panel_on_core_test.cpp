// The panel object on the task manager's own model, as Procboard builds it, over the fake task
// services: what its dialogs show of the model, and the Alt+Tab hot key on the item window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "device_state.h"
#include "file_bytes.h"
#include "fake_task_services.h"
#include "htmlview.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "raii.h"
#include "registry_sandbox.h"
#include "task_dialog_ids.h"
#include "task_manager_home.h"

namespace {

constexpr wchar_t kInstallKey[] = L"Software\\MovarinTaskManager\\TaskManager";
constexpr wchar_t kTaskKey[] = L"Software\\Movarin\\TaskManager";
constexpr wchar_t kExclusionKey[] = L"Software\\Movarin\\TaskManagerExcludeList";

class PanelOnCoreTest : public testing::Test {
protected:
    // Both registry trees are deleted, so no stored option or exclusion carries over. The platform
    // type is written and its cached value dropped, so the panel reads PocketPC.
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager");
        device::WriteString(L"PlatformType", L"PocketPC");
        platform_type_internal::ResetCaches();
        NewPanel();
    }
    // A panel object as the class factory makes it, on a model that has read nothing yet.
    void NewPanel() {
        // Replacing home_ releases any earlier panel, and the new one starts from the registry as
        // it stands, so settings written before this call are the ones it reads.
        auto* object = new MovarinTaskManagerHome;
        object->AddRef();
        ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(IMovarinTaskManagerHome2), home_.put_void()));
        object->Release();
    }
    // Removes the hook, which captures locals of the finished test, so a later dialog does not run
    // it.
    void TearDown() override { fw::SetModalDialogHook(nullptr); }

    // Points InstallFolder at a fixed temp folder and writes the file there. An existing folder is
    // reused, so files written by an earlier test stay.
    void WriteInstalled(const wchar_t* name, const char* text) {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        const std::wstring folder = std::wstring(temp) + L"procboard-install";
        CreateDirectoryW(folder.c_str(), nullptr);
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", folder);
        ASSERT_TRUE(WriteFileText(folder + L"\\" + name, text));
    }

    // Another meter holds the device's meter event, so that no spinner takes a processor.
    raii::UniqueHandle otherMeter_{CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent")};
    raii::ComInit com_{COINIT_MULTITHREADED};
    FakeServicesScope services_;
    raii::ComPtr<IMovarinTaskManagerHome2> home_;
};

TEST_F(PanelOnCoreTest, AboutPageShowsTheProductsVersionOrTheDesktopSuites) {
    WriteInstalled(L"MovarinTaskManagerVersion.bin", "2.4 beta\r\n");
    WriteInstalled(L"MovarinDesktopVersion.bin", "5.0 suite\r\n");
    // Each call shows the details dialog through DoDetails(0, 1000, 0), reads its display window's
    // text in the hook, and ends the modal loop by posting IDOK. Only the text before the first
    // newline is compared.
    auto firstLine = [&] {
        std::wstring shown;
        fw::SetModalDialogHook([&](HWND d) {
            shown = htmlview::ShownText(FindWindowExW(d, nullptr, DISPLAYCLASS, nullptr));
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(S_OK, home_->DoDetails(0, 1000, 0));
        return shown.substr(0, shown.find(L'\n'));
    };
    EXPECT_EQ(L"Movarin Resource Manager 2.4 beta", firstLine());

    // A new panel object with the desktop suite installed.
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"ProductName", L"Movarin Desktop");
    NewPanel();
    EXPECT_EQ(L"Movarin Resource Manager 5.0 suite", firstLine());
}

// The desktop suite's version file goes into the page as text: its markup and entities show
// as the file has them.
TEST_F(PanelOnCoreTest, AboutPageShowsTheVersionFilesMarkupAsWritten) {
    testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"ProductName", L"Movarin Desktop");
    WriteInstalled(L"MovarinDesktopVersion.bin", "5.0 <b>suite</b> &lt;x&gt; <a href=\"t://x\">y");
    NewPanel();
    std::wstring shown;
    fw::SetModalDialogHook([&](HWND d) {
        shown = htmlview::ShownText(FindWindowExW(d, nullptr, DISPLAYCLASS, nullptr));
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(S_OK, home_->DoDetails(0, 1000, 0));
    // Line breaks become spaces and the match must start at index 0, so the check compares the
    // whole version text as one line, trailing space included.
    std::replace(shown.begin(), shown.end(), L'\n', L' ');
    EXPECT_EQ(0u, shown.find(L"Movarin Resource Manager 5.0 <b>suite</b> &lt;x&gt; <a href=\"t://x\">y "))
        << testing::PrintToString(shown);
}

TEST_F(PanelOnCoreTest, OptionsListTheExcludedProgramsOfAFreshPanel) {
    struct Case {
        const char* name;
        bool excluded;  // a program in the exclusion key
    } cases[] = {{"empty exclusion key", false}, {"one excluded program", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testreg::DeleteTree(HKEY_CURRENT_USER, kExclusionKey);
        if (c.excluded) testreg::WriteDword(HKEY_CURRENT_USER, kExclusionKey, L"games.exe", 0);
        NewPanel();
        bool listShown = true;
        std::vector<std::pair<std::wstring, bool>> items;
        fw::SetModalDialogHook([&](HWND d) {
            HWND list = GetDlgItem(d, IDC_TASK_EXCLUDED);
            listShown = IsWindowVisible(list) != FALSE;
            for (int i = 0; i < ListView_GetItemCount(list); ++i) {
                wchar_t text[64] = {};
                ListView_GetItemText(list, i, 0, text, 64);
                items.push_back({text, ListView_GetCheckState(list, i) != 0});
            }
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        // With these arguments DoDetails opens the options dialog, whose IDC_TASK_EXCLUDED list
        // the hook reads.
        EXPECT_EQ(S_OK, home_->DoDetails(0, 0, 0));
        EXPECT_EQ(c.excluded, listShown);
        if (c.excluded) {
            ASSERT_EQ(1u, items.size()) << "the program of the exclusion key, not running";
            EXPECT_TRUE(items[0].second) << "checked: hidden from the panel";
        }
        // 0xDEAD is the default ReadDword returns when the value is missing, so closing with OK
        // and no change must leave LastModifiedTime unwritten.
        EXPECT_EQ(0xDEADu, testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"LastModifiedTime", 0xDEAD))
            << "nothing changed";
    }
}

TEST_F(PanelOnCoreTest, TheItemWindowHoldsTheAltTabKeyUntilItGoes) {
    testreg::WriteDword(HKEY_CURRENT_USER, kTaskKey, L"HotKey", 196);
    raii::UniqueWindow item(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 240, 40, nullptr,
                                            nullptr, nullptr, nullptr));
    // Handing the panel the window registers the stored hot key on it, so the same registration
    // from this thread fails.
    ASSERT_EQ(S_OK, home_->SetDesktopWindow(HandleToLong(item.get())));
    EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_WIN, 196)) << "held by the item window";

    // Only the identifier of the stored "HotKey" is the panel's.
    LONG result = 1;
    // A hot key identifier other than the panel's is answered with S_FALSE, and result, preset to
    // 1, comes back 0.
    EXPECT_EQ(S_FALSE, home_->OnMouseClick(0xC000 + 42, 0, 2, &result));
    EXPECT_EQ(0, result);

    // Destroying the panel's window releases the key, so the registration succeeds;
    // UnregisterHotKey then drops the test's own registration before the item window goes.
    EXPECT_EQ(S_OK, home_->DestroyWindow());
    EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_WIN, 196)) << "let go with the window";
    UnregisterHotKey(nullptr, 1);
}

}  // namespace
