// The panel object on the task manager's own model, as Procboard builds it, over the fake task
// services: what its dialogs show of the model, and the Alt+Tab hot key on the item window.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "device_state/device_state.h"
#include "dialog_snapshot.h"
#include "file_bytes.h"
#include "fake_task_services.h"
#include "htmlview.h"
#include "import_patch.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "options_listed.h"
#include "task_dialog_ids.h"
#include "task_manager_home.h"
#include "test_hooks/test_seams.h"

namespace {

constexpr wchar_t kInstallKey[] = L"Software\\MovarinTaskManager\\TaskManager";
constexpr wchar_t kTaskKey[] = L"Software\\Movarin\\TaskManager";
constexpr wchar_t kExclusionKey[] = L"Software\\Movarin\\TaskManagerExcludeList";

class PanelOnCoreTest : public testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager");
        device::WriteString(L"PlatformType", L"PocketPC");
        platform_type_internal::ResetCaches();
        NewPanel();
    }
    // A panel object as the class factory makes it, on a model that has read nothing yet.
    void NewPanel() {
        auto* object = new MovarinTaskManagerHome;
        object->AddRef();
        ASSERT_EQ(S_OK, object->QueryInterface(__uuidof(IMovarinTaskManagerHome2), home_.put_void()));
        object->Release();
    }
    void TearDown() override { fw::SetModalDialogHook(nullptr); }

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
            // The rows come once the dialog shows.
            EXPECT_TRUE(WaitForProgramsListed(d));
            listShown = IsWindowVisible(list) != FALSE;
            for (int i = 0; i < ListView_GetItemCount(list); ++i) {
                wchar_t text[64] = {};
                ListView_GetItemText(list, i, 0, text, 64);
                items.push_back({text, ListView_GetCheckState(list, i) != 0});
            }
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(S_OK, home_->DoDetails(0, 0, 0));
        EXPECT_EQ(c.excluded, listShown);
        if (c.excluded) {
            ASSERT_EQ(1u, items.size()) << "the program of the exclusion key, not running";
            EXPECT_TRUE(items[0].second) << "checked: hidden from the panel";
        }
        EXPECT_EQ(0xDEADu, testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"LastModifiedTime", 0xDEAD))
            << "nothing changed";
    }
}

// The options dialog of a panel whose exclusion list holds many programs: it used to ask the
// services for each program's task, title and icon before it showed (21 to 25 s with 1,000
// values, 84 s with 10,000), and the list stopped at its 1,000th value. It shows having asked
// for none, then lists every hidden program under the title the services give it. The values
// 1 that earlier versions wrote for every program shown are the default: they get no row, and
// a dialog closed with nothing changed leaves them as they are.
TEST_F(PanelOnCoreTest, OptionsShowAtOnceAndListEveryHiddenProgram) {
    constexpr int kHidden = 1200;
    testreg::DeleteTree(HKEY_CURRENT_USER, kExclusionKey);
    for (int i = 0; i < kHidden; ++i) {
        const std::wstring name = L"p" + std::to_wstring(i) + L".exe";
        testreg::WriteDword(HKEY_CURRENT_USER, kExclusionKey, name.c_str(), 0);
        const std::wstring shown = L"s" + std::to_wstring(i) + L".exe";
        if (i < 300) testreg::WriteDword(HKEY_CURRENT_USER, kExclusionKey, shown.c_str(), 1);
    }
    // A program's window title may make its key longer than fifty characters.
    const std::wstring longKey = L"pword.exea letter to the bank about the account number 12";
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionKey, longKey.c_str(), 0);
    services_->installed[L"p1199.exe"] = MakeProgram(0, 0, L"p1199.exe", L"Solitaire");
    NewPanel();
    int askedWhenShown = -1;
    std::vector<std::pair<std::wstring, bool>> items;
    fw::SetModalDialogHook([&](HWND d) {
        askedWhenShown = services_->byNameCalls;
        HWND list = GetDlgItem(d, IDC_TASK_EXCLUDED);
        EXPECT_TRUE(PumpUntil(120000, [&] { return services_->byNameCalls == kHidden + 1; }));
        PumpUntil(2000, [] { return false; });
        for (int i = 0; i < ListView_GetItemCount(list); ++i) {
            wchar_t text[100] = {};
            ListView_GetItemText(list, i, 0, text, 100);
            items.push_back({text, ListView_GetCheckState(list, i) != 0});
        }
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(S_OK, home_->DoDetails(0, 0, 0));
    EXPECT_EQ(0, askedWhenShown) << "tasks asked for before the dialog showed";
    ASSERT_EQ(static_cast<size_t>(kHidden + 1), items.size()) << "every hidden program";
    int checked = 0;
    bool solitaire = false, letter = false;
    for (const auto& item : items) {
        checked += item.second;
        solitaire |= item.first == L"Solitaire";
        letter |= item.first == longKey;
    }
    EXPECT_EQ(kHidden + 1, checked);
    EXPECT_TRUE(solitaire) << "the title the services give";
    EXPECT_TRUE(letter) << "a key of a program's window title";
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, kExclusionKey, L"s0.exe", 0xDEAD));
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kExclusionKey, L"p0.exe", 0xDEAD));
}

// While it lives, this program's writes of one value are refused, as a store that fails
// halfway through a save refuses them.
class RefusedValue {
public:
    explicit RefusedValue(const wchar_t* name) {
        name_ = name;
        original_ = reinterpret_cast<SetValue>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"advapi32.dll"), "RegSetValueExW")));
        if (original_)
            patched_ =
                PatchImports(reinterpret_cast<void*>(original_), reinterpret_cast<void*>(&Refuse));
    }
    ~RefusedValue() {
        if (patched_)
            PatchImports(reinterpret_cast<void*>(&Refuse), reinterpret_cast<void*>(original_));
    }
    RefusedValue(const RefusedValue&) = delete;
    RefusedValue& operator=(const RefusedValue&) = delete;
    bool Active() const { return patched_ > 0; }

private:
    using SetValue = LONG(WINAPI*)(HKEY, LPCWSTR, DWORD, DWORD, const BYTE*, DWORD);
    static LONG WINAPI Refuse(HKEY key, LPCWSTR name, DWORD reserved, DWORD type,
                              const BYTE* data, DWORD size) {
        if (name && _wcsicmp(name, name_) == 0) return ERROR_ACCESS_DENIED;
        return original_(key, name, reserved, type, data, size);
    }
    static inline const wchar_t* name_ = nullptr;
    static inline SetValue original_ = nullptr;
    int patched_ = 0;
};

// A save that stored the person's change but not the change mark that tells running panels is
// told, and the dialog stays. OK again tries the save again whole: the mark it owes is stored,
// and the dialog closes.
TEST_F(PanelOnCoreTest, ASaveThatWasRefusedIsTriedAgainWholeAtTheNextOk) {
    std::vector<std::wstring> told;
    seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t*, UINT) {
        told.push_back(text);
        return IDOK;
    });
    auto refused = std::make_unique<RefusedValue>(L"LastModifiedTime");
    ASSERT_TRUE(refused->Active());
    bool openAfterFirstOk = false;
    fw::SetModalDialogHook([&](HWND d) {
        EXPECT_TRUE(WaitForProgramsListed(d));
        SendMessageW(GetDlgItem(d, IDC_TASK_SMALL_ICONS), BM_CLICK, 0, 0);
        SendMessageW(d, WM_COMMAND, IDOK, 0);
        openAfterFirstOk = IsWindowVisible(d) != FALSE;
        refused.reset();
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(S_OK, home_->DoDetails(0, 0, 0));
    seams::SetMessageBoxHook(nullptr);
    EXPECT_TRUE(openAfterFirstOk);
    ASSERT_EQ(1u, told.size());
    EXPECT_NE(std::wstring::npos, told[0].find(L"the home screen may not show it yet"))
        << testing::PrintToString(told[0]);
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"IconIsSmall", 0xDEAD));
    EXPECT_NE(0xDEADu, testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, L"LastModifiedTime", 0xDEAD))
        << "running panels never learn of the change";
}

TEST_F(PanelOnCoreTest, TheItemWindowHoldsTheAltTabKeyUntilItGoes) {
    testreg::WriteDword(HKEY_CURRENT_USER, kTaskKey, L"HotKey", 196);
    raii::UniqueWindow item(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 240, 40, nullptr,
                                            nullptr, nullptr, nullptr));
    ASSERT_EQ(S_OK, home_->SetDesktopWindow(HandleToLong(item.get())));
    EXPECT_FALSE(RegisterHotKey(nullptr, 1, MOD_WIN, 196)) << "held by the item window";

    // Only the identifier of the stored "HotKey" is the panel's.
    LONG result = 1;
    EXPECT_EQ(S_FALSE, home_->OnMouseClick(0xC000 + 42, 0, 2, &result));
    EXPECT_EQ(0, result);

    EXPECT_EQ(S_OK, home_->DestroyWindow());
    EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_WIN, 196)) << "let go with the window";
    UnregisterHotKey(nullptr, 1);
}

}  // namespace
