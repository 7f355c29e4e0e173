// Procrun's options dialog on the stand-in phone while another program writes: the list of
// hidden programs, and what OK and Back store.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "host_test_support.h"
#include "other_program.h"
#include "owners/raii.h"
#include "procrun_phone.h"
#include "registry_sandbox.h"
#include "remote_list_view.h"
#include "running_program.h"
#include "stand_in_home.h"
#include "task_dialog_ids.h"

namespace {

using namespace procrunphone;

class ProcrunOptions : public testing::Test {
protected:
    void SetUp() override {
        standin::InstallHome();
        standin::SetPlatform(L"PocketPC");
        InstallTaskManager();
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        testreg::DeleteTree(HKEY_CURRENT_USER, kExcludeListKey);
    }
};

std::wstring HiddenName(int i) { return L"hidden" + std::to_wstring(i) + L".exe"; }

// Another program that, every 5 ms, hides a program and shows again the one it hid before, each
// named among those of HiddenName (so that the values after it move), until it is stopped.
class HidingProgram {
public:
    explicit HidingProgram(int spread) : thread_([this, spread] { Run(spread); }) {}
    ~HidingProgram() { Stop(); }
    void Stop() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }
    int changes() const { return changes_; }

private:
    void Run(int spread) {
        raii::UniqueHKey key;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, kExcludeListKey, 0, KEY_SET_VALUE, key.put()) !=
            ERROR_SUCCESS)
            return;
        std::wstring shown;
        for (int k = 1; !stop_; ++k, Sleep(5)) {
            const std::wstring hidden = HiddenName(k * 7919 % spread) + L"x";
            const DWORD zero = 0;
            RegSetValueExW(key.get(), hidden.c_str(), 0, REG_DWORD,
                           reinterpret_cast<const BYTE*>(&zero), sizeof(zero));
            if (!shown.empty()) RegDeleteValueW(key.get(), shown.c_str());
            shown = hidden;
            ++changes_;
        }
    }

    std::atomic<bool> stop_{false};
    std::atomic<int> changes_{0};
    std::thread thread_;
};

// Every row's text, as a person scrolling through the list reads it.
std::vector<std::wstring> ListedTexts(const RemoteListView& list) {
    std::vector<std::wstring> texts;
    for (int row = 0; row < list.Count(); ++row) texts.push_back(list.Text(row));
    return texts;
}

// The options used to read the n-th row's hidden program from the n-th value of the exclusion
// list, which another program's changes move: some programs were listed twice and others not
// at all. Each program the list holds all the while is listed once, whatever the other does.
TEST_F(ProcrunOptions, EveryHiddenProgramIsListedOnceWhileAnotherProgramHidesAndShows) {
    constexpr int kHidden = 2000;
    {
        raii::UniqueHKey list;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kExcludeListKey, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, list.put(), nullptr));
        const DWORD hidden = 0;
        for (int i = 0; i < kHidden; ++i)
            ASSERT_EQ(ERROR_SUCCESS,
                      RegSetValueExW(list.get(), HiddenName(i).c_str(), 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&hidden), sizeof(hidden)));
    }
    HidingProgram other(kHidden);
    testprog::RunningProgram procrun(hosttest::BinDir() + L"Procrun.exe", L"", 0);
    ASSERT_TRUE(OptionsShown(procrun));
    RemoteListView list(GetDlgItem(OptionsDialog(), IDC_TASK_EXCLUDED));
    ASSERT_TRUE(list.ready());
    Sleep(2000);  // the list reads its rows while the other program goes on
    other.Stop();
    EXPECT_GT(other.changes(), 5) << "the other program hardly changed the list";
    // The list's count has followed its rows once two readings agree.
    std::vector<std::wstring> texts = ListedTexts(list), again;
    for (int i = 0; i < 10 && (again = ListedTexts(list)) != texts; ++i) texts = again;
    std::map<std::wstring, int> listed;
    for (const std::wstring& text : texts) ++listed[text];
    int twice = 0, missing = 0;
    for (const auto& [text, times] : listed) twice += times > 1;
    for (int i = 0; i < kHidden; ++i) missing += listed.count(HiddenName(i)) == 0;
    EXPECT_EQ(0, twice) << "programs listed more than once";
    EXPECT_EQ(0, missing) << "hidden programs not listed";

    testprog::PostCommand(OptionsDialog(), IDCANCEL);
    EXPECT_EQ(0u, procrun.WaitForExit(30000));
}

// Back saves as OK does: the person's change lands on what another program stored while the
// dialog was open, and only it.
TEST_F(ProcrunOptions, BackStoresThePersonsChangeOntoWhatAnotherProgramStored) {
    struct Value {
        const wchar_t* name;
        DWORD before, after;  // before the dialog opens, and after Back
    };
    const Value values[] = {{L"IconIsSmall", 0, 1},      // the person ticks it
                            {L"BatteryMinutes", 600, 300},  // the other program's
                            {L"HotKey", 193, 195}};         // the other program's
    for (const Value& v : values)
        testreg::WriteDword(HKEY_CURRENT_USER, kSettingsKey, v.name, v.before);
    testprog::RunningProgram procrun(hosttest::BinDir() + L"Procrun.exe", L"", 0);
    ASSERT_TRUE(OptionsShown(procrun));
    other_program::Stores(kSettingsKey, L"BatteryMinutes", 300);
    other_program::Stores(kSettingsKey, L"HotKey", 195);
    SendMessageW(GetDlgItem(OptionsDialog(), IDC_TASK_SMALL_ICONS), BM_CLICK, 0, 0);
    testprog::PostCommand(OptionsDialog(), IDCANCEL);
    EXPECT_EQ(0u, procrun.WaitForExit(30000));
    for (const Value& v : values)
        EXPECT_EQ(v.after, testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey, v.name, 0xDEAD))
            << testing::PrintToString(v.name);
    EXPECT_NE(0xDEADu, testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey, L"LastModifiedTime",
                                          0xDEAD))
        << "running panels learn of the change";
}

}  // namespace
