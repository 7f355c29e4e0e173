// The task manager's options dialog driven by messages as a person would, on a model the test
// sets up, and what it leaves in the registry.
#include "shown_text.h"
#include "task_options_dialog.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "device_state/device_state.h"
#include "dialog_guard.h"
#include "dialog_snapshot.h"
#include "fake_options_model.h"
#include "modal_seam.h"
#include "other_program.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "run_modal.h"
#include "shell.h"
#include "stand_in_home.h"
#include "options_listed.h"
#include "task_dialog_ids.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "translation.h"

namespace {

constexpr wchar_t kTaskKey[] = L"Software\\Movarin\\TaskManager";
constexpr wchar_t kProductKey[] = L"Software\\MovarinTaskManager\\TaskManager";
// Panels that take the language, and have their cfgid raised, only when the desktop suite is
// installed.
constexpr const wchar_t* kOtherPanels[] = {L"Software\\Movarin\\Desktop",
                                           L"Software\\Movarin\\Launcher",
                                           L"Software\\Movarin\\Dialer"};
// The guard values that every open dialog writes and clears.
constexpr const wchar_t* kGuardValues[] = {L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer"};

// Every DWORD value of a key, by name.
std::map<std::wstring, DWORD> DwordValues(const wchar_t* path) {
    // A key that cannot be opened gives an empty map, so a missing key and an empty one read
    // alike.
    std::map<std::wstring, DWORD> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return values;
    raii::UniqueHKey owner(key);
    for (DWORD i = 0;; ++i) {
        wchar_t name[256];
        // The lengths are reset on each pass because RegEnumValueW writes back the sizes it used.
        DWORD nameLength = 256, type = 0, data = 0, size = sizeof(data);
        if (RegEnumValueW(key, i, name, &nameLength, nullptr, &type,
                          reinterpret_cast<BYTE*>(&data), &size) != ERROR_SUCCESS)
            break;
        // Only REG_DWORD values are kept; strings such as ProductName are left out.
        if (type == REG_DWORD) values[name] = data;
    }
    return values;
}

std::wstring SelectedText(HWND dialog, int listId) {
    // LB_GETCURSEL gives LB_ERR (-1) when nothing is selected.
    const LRESULT index = SendDlgItemMessageW(dialog, listId, LB_GETCURSEL, 0, 0);
    if (index < 0) return L"<none>";
    wchar_t text[256] = {};
    SendDlgItemMessageW(dialog, listId, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text));
    return text;
}

// Runs `step` from the dialog's own message loop once the messages queued before it are
// handled (a thread timer comes only when the queue is empty).
void AfterQueued(std::function<void()> step) {
    // Static because the timer procedure is a lambda without captures, converted to a TIMERPROC;
    // only one step can wait at a time, and a second call before the timer fires replaces the
    // first.
    static std::function<void()> pending;
    pending = std::move(step);
    // A thread timer with no window: WM_TIMER is made only when the queue is empty, so the step
    // runs after the messages already posted, such as an IDOK, have been handled.
    SetTimer(nullptr, 0, 0, [](HWND, UINT, UINT_PTR id, DWORD) {
        // Killed at once, so that the step runs a single time.
        KillTimer(nullptr, id);
        // Moved out before it runs, so that the step itself may call AfterQueued again.
        std::function<void()> run = std::move(pending);
        run();
    });
}

// A tap on the check box of row `row`, found as the list tells where its state image is.
void TapCheckBox(HWND list, int row) {
    RECT bounds = {};
    ListView_GetItemRect(list, row, &bounds, LVIR_BOUNDS);
    // Scans the row's vertical middle from left to right until the list reports that x lies on the
    // row's state image.
    const int y = (bounds.top + bounds.bottom) / 2;
    for (int x = bounds.left; x < bounds.right; ++x) {
        LVHITTESTINFO hit = {{x, y}};
        if (ListView_SubItemHitTest(list, &hit) == row && (hit.flags & LVHT_ONITEMSTATEICON)) {
            SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
            return;
        }
    }
    ADD_FAILURE() << "row " << row << " shows no check box";
}

RECT ControlRect(HWND dialog, int id) {
    RECT rect = {};
    GetWindowRect(GetDlgItem(dialog, id), &rect);
    // Screen coordinates turned into the dialog's client coordinates, so that controls can be
    // compared with each other and with GetClientRect.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

class TaskOptionsTest : public testing::Test {
protected:
    void SetUp() override {
        // Tests with several cases call SetUp again for each one, so every case starts from keys
        // that are all absent.
        for (const wchar_t* path : {kTaskKey, kProductKey}) testreg::DeleteTree(HKEY_CURRENT_USER, path);
        for (const wchar_t* path : kOtherPanels) testreg::DeleteTree(HKEY_CURRENT_USER, path);
        // The task key exists again, empty, so that a test can open it read-only and the dialog
        // finds it.
        testreg::CreateKey(HKEY_CURRENT_USER, kTaskKey);
        model_ = FakeOptionsModel();  // its key not yet opened on the deleted one
        // PocketPC by default; the platform tests switch it through SetPlatform, which drops the
        // cached type so that the new one is read.
        SetPlatform(L"PocketPC");
        SetCachedLanguage(1033);
        // Every message box is recorded by its text and answered with answer_, so that no box ever
        // waits for a person.
        seams::SetMessageBoxHook([this](HWND, const wchar_t* text, const wchar_t*, UINT) {
            questions_.push_back(text);
            return answer_;
        });
    }
    void TearDown() override {
        fw::SetModalDialogHook(nullptr);
        seams::SetMessageBoxHook(nullptr);
        seams::SetProgramStartHook(nullptr);
        ClearCachedLanguage();
    }

    static void SetPlatform(const wchar_t* type) {
        device::WriteString(L"PlatformType", type);
        platform_type_internal::ResetCaches();
    }

    // Runs the dialog on the test's model; `whileOpen` acts once it shows and has listed its
    // programs, and must end it.
    INT_PTR Run(std::function<void(HWND)> whileOpen, TaskOptionsModel* model = nullptr) {
        // A null model means the test's own model_.
        TaskOptionsDialog dialog(model ? model : &model_);
        return RunModal(dialog, [&](HWND d) {
            // The dialog lists its programs after it shows, so whileOpen always starts on a listed
            // dialog.
            EXPECT_TRUE(WaitForProgramsListed(d));
            whileOpen(d);
        });
    }

    // The fallback tells a missing value from a stored 0.
    static DWORD Setting(const wchar_t* name, DWORD fallback = 0xDEADBEEF) {
        return testreg::ReadDword(HKEY_CURRENT_USER, kTaskKey, name, fallback);
    }
    static void PutSetting(const wchar_t* name, DWORD value) {
        testreg::WriteDword(HKEY_CURRENT_USER, kTaskKey, name, value);
    }
    // The settings a close wrote, leaving out the guard's heartbeat.
    static std::map<std::wstring, DWORD> SavedValues() {
        std::map<std::wstring, DWORD> values = DwordValues(kTaskKey);
        // The guard's values change with each open and close, so they are left out of every
        // comparison.
        for (const wchar_t* guard : kGuardValues) values.erase(guard);
        return values;
    }
    // BM_CLICK presses the control as a tap would, and the dialog gets its WM_COMMAND.
    static void Click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
    static void Select(HWND dialog, int listId, int index) {
        // LB_SETCURSEL does not notify the dialog, so the new selection only counts when the
        // dialog reads it on closing.
        SendDlgItemMessageW(dialog, listId, LB_SETCURSEL, index, 0);
    }

    // The list of excluded programs has all its rows and their icons.
    bool ListFilled() const {
        // Filling the list ends with the model's "forced off" call, so that call, last, means
        // every row and icon is in place.
        return !model_.calls.empty() && model_.calls.back() == L"forced off";
    }

    FakeOptionsModel model_;
    std::vector<std::wstring> questions_;
    int answer_ = IDNO;
};

// Cancel, like the Back key, saves as OK does.
TEST_F(TaskOptionsTest, OkAndCancelStoreTheChange) {
    for (UINT command : {UINT(IDOK), UINT(IDCANCEL)}) {
        SCOPED_TRACE(command);
        // Called again for each command, so that the second pass starts from an empty key and a
        // fresh model.
        SetUp();
        Run([command](HWND d) {
            Click(d, IDC_TASK_SMALL_ICONS);
            PostMessageW(d, WM_COMMAND, command, 0);
        });
        EXPECT_EQ(1u, Setting(L"IconIsSmall"));
        // Any save marks the change with LastModifiedTime.
        EXPECT_NE(0xDEADBEEF, Setting(L"LastModifiedTime"));
    }
}

// Another program stores settings while the dialog is open. Closed untouched, by OK or by
// Cancel, the dialog stores nothing at all: no setting, no program's box, no language for the
// other panels, no change counter and no change mark.
TEST_F(TaskOptionsTest, WhatAnotherProgramStoresMeanwhileStays) {
    struct Case {
        const char* name;
        UINT command;
    } cases[] = {
        {"OK untouched", IDOK},
        {"Cancel untouched", IDCANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // With ProductName set, a language change would reach the other panels; cfgid 4 shows
        // whether any of them was raised.
        testreg::WriteString(HKEY_CURRENT_USER, kProductKey, L"ProductName", L"Movarin Desktop");
        for (const wchar_t* path : kOtherPanels) testreg::CreateKey(HKEY_CURRENT_USER, path);
        testreg::WriteDword(HKEY_CURRENT_USER, kOtherPanels[1], L"cfgid", 4);
        PutSetting(L"IconIsSmall", 1);
        PutSetting(L"IsAutoBattery", 1);
        PutSetting(L"BatteryMinutes", 600);
        PutSetting(L"HotKey", 193);
        model_.iconIsSmall = 1;
        // Row 1 is shown; storing it hidden would appear as "SetTaskShown 1 0".
        model_.rows = {{L"", nullptr, 1}, {L"Notes", nullptr, 1}};
        Run([&](HWND d) {
            other_program::Stores(kTaskKey, L"IconIsSmall", 0);
            other_program::Stores(kTaskKey, L"IsAutoBattery", 0);
            other_program::Stores(kTaskKey, L"BatteryMinutes", 300);
            other_program::Stores(kTaskKey, L"HotKey", 195);
            other_program::Stores(kTaskKey, L"LanguageID", 1031);
            PostMessageW(d, WM_COMMAND, c.command, 0);
        });
        // Each value is what the other program stored meanwhile, not what the dialog read when it
        // opened.
        EXPECT_EQ(0u, Setting(L"IconIsSmall"));
        EXPECT_EQ(0u, Setting(L"IsAutoBattery"));
        EXPECT_EQ(300u, Setting(L"BatteryMinutes"));
        EXPECT_EQ(195u, Setting(L"HotKey"));
        EXPECT_EQ(1031u, Setting(L"LanguageID"));
        EXPECT_EQ(0xDEADBEEF, Setting(L"LastModifiedTime"));
        for (const wchar_t* path : kOtherPanels)
            EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, path, L"LanguageID", 0)) << path;
        EXPECT_EQ(4u, testreg::ReadDword(HKEY_CURRENT_USER, kOtherPanels[1], L"cfgid", 0));
        EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kOtherPanels[2], L"cfgid", 0));
        EXPECT_EQ(0, std::count(model_.calls.begin(), model_.calls.end(), L"SetTaskShown 1 0"));
    }
}

// The person's change lands on what another program stored meanwhile, and only it.
TEST_F(TaskOptionsTest, OnlyThePersonsChangeIsStoredOntoTheOtherProgramsValues) {
    PutSetting(L"BatteryMinutes", 600);
    PutSetting(L"HotKey", 193);
    // A fixed tick makes LastModifiedTime a known 777.
    seams::SetTickSource([] { return DWORD(777); });
    Run([&](HWND d) {
        other_program::Stores(kTaskKey, L"BatteryMinutes", 300);
        other_program::Stores(kTaskKey, L"IsAutoBattery", 1);
        Select(d, IDC_TASK_ALT_TAB, 2);  // Button 2
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    seams::SetTickSource(nullptr);
    // The other program's BatteryMinutes and IsAutoBattery stay, HotKey comes from the list's
    // third entry (index 2 stores 194), and nothing else is written.
    const std::map<std::wstring, DWORD> expected = {{L"BatteryMinutes", 300},
                                                    {L"HotKey", 194},
                                                    {L"IsAutoBattery", 1},
                                                    {L"LastModifiedTime", 777}};
    EXPECT_EQ(expected, SavedValues());
}

// A setting that cannot be stored is told to the person with its name and the system's reason,
// and the dialog stays open after OK, so that nothing seems saved that was not. Cancel tries
// again, tells again, and closes as asked.
TEST_F(TaskOptionsTest, ASaveThatFailsIsToldAndKeepsTheDialogOpen) {
    HKEY readOnly = nullptr;
    // Opened with KEY_READ only, so every write through this key fails with error 5, access
    // denied.
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kTaskKey, 0, KEY_READ, &readOnly));
    model_.key = std::move(*SettingsKey::FromHandle(readOnly));
    bool openAfterOk = false;
    Run([&](HWND d) {
        Click(d, IDC_TASK_SMALL_ICONS);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
        // Checked after the IDOK is handled: the window is still visible when the save failed.
        AfterQueued([&, d] {
            openAfterOk = IsWindowVisible(d) != FALSE;
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
    });
    EXPECT_TRUE(openAfterOk);
    // One message for the OK and one for the Cancel that tries the save again.
    ASSERT_EQ(2u, questions_.size());
    for (const std::wstring& told : questions_) {
        EXPECT_EQ(0u, told.find(L"The options could not all be saved:"))
            << testing::PrintToString(told);
        for (const wchar_t* part : {L"\"IconIsSmall\": ", L"(error 5)"})
            EXPECT_NE(std::wstring::npos, told.find(part)) << testing::PrintToString(told);
    }
    // Nothing reached the key: the value is still absent.
    EXPECT_EQ(0xDEADBEEF, Setting(L"IconIsSmall"));
}

// Hidden programs that cannot be listed are told to the person; the rest of the dialog serves.
TEST_F(TaskOptionsTest, HiddenProgramsThatCannotBeListedAreTold) {
    // AddExcludedPrograms throws; the message quotes the exception's text after its own words.
    model_.addFails = true;
    model_.rows = {{L"", nullptr, 1}, {L"Notes", nullptr, 1}};
    int listed = 0;
    Run([&](HWND d) {
        listed = ListView_GetItemCount(GetDlgItem(d, IDC_TASK_EXCLUDED));
        Click(d, IDC_TASK_SMALL_ICONS);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(1u, questions_.size());
    EXPECT_EQ(L"The hidden programs could not all be listed: the exclusion list cannot be read",
              questions_[0]);
    // The model's own two rows are still listed.
    EXPECT_EQ(2, listed);
    EXPECT_EQ(1u, Setting(L"IconIsSmall"));
}

TEST_F(TaskOptionsTest, ChangingOnlyTheAltTabButtonWritesItAndTheChangeMark) {
    PutSetting(L"HotKey", 193);
    seams::SetTickSource([] { return DWORD(123456); });
    const std::map<std::wstring, DWORD> before = SavedValues();
    std::wstring shown;
    Run([&](HWND d) {
        shown = SelectedText(d, IDC_TASK_ALT_TAB);
        // Index 3 stores 195, one more than index 2's 194; "Button 1" is how a stored 193 shows.
        Select(d, IDC_TASK_ALT_TAB, 3);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    seams::SetTickSource(nullptr);
    EXPECT_EQ(L"Button 1", shown);
    std::map<std::wstring, DWORD> expected = before;
    expected[L"HotKey"] = 195;
    expected[L"LastModifiedTime"] = 123456;
    EXPECT_EQ(expected, SavedValues());
}

TEST_F(TaskOptionsTest, NothingChangedWritesNothing) {
    // A dialog closed untouched on an empty key leaves it empty but for the guard values.
    Run([](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); });
    EXPECT_TRUE(SavedValues().empty());
    // A stored Alt+Tab key that the list does not offer is left as it is.
    PutSetting(L"HotKey", 200);
    const std::map<std::wstring, DWORD> before = SavedValues();
    Run([](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); });
    EXPECT_EQ(before, SavedValues());
    // The guard's heartbeat is cleared when the dialog goes.
    for (const wchar_t* guard : kGuardValues) EXPECT_EQ(0u, Setting(guard));
}

TEST_F(TaskOptionsTest, LanguageGoesToEveryPanelOnlyWithTheDesktopSuite) {
    struct Case {
        const char* name;
        const wchar_t* productName;
        bool everyPanel;
    } cases[] = {
        {"task manager alone", nullptr, false},
        {"desktop suite installed", L"Movarin Desktop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.productName)
            testreg::WriteString(HKEY_CURRENT_USER, kProductKey, L"ProductName", c.productName);
        for (const wchar_t* path : kOtherPanels) testreg::CreateKey(HKEY_CURRENT_USER, path);
        // cfgid 4 on the launcher and none on the dialer show how much each is raised: 4 becomes
        // 5, and a missing one becomes 1.
        testreg::WriteDword(HKEY_CURRENT_USER, kOtherPanels[1], L"cfgid", 4);
        std::wstring english;
        Run([&](HWND d) {
            english = SelectedText(d, IDC_TASK_LANGUAGE);
            // German is stored as 1031.
            Select(d, IDC_TASK_LANGUAGE, 4);  // German
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(L"English", english);
        EXPECT_EQ(1031u, Setting(L"LanguageID"));
        // SetUp cached 1033, so reading 1031 here means the cached language was replaced as well.
        EXPECT_EQ(1031u, LanguageId(nullptr)) << "dialogs opened from now on speak it";
        const DWORD other = c.everyPanel ? 1031 : 0;
        for (const wchar_t* path : kOtherPanels)
            EXPECT_EQ(other, testreg::ReadDword(HKEY_CURRENT_USER, path, L"LanguageID", 0)) << path;
        EXPECT_EQ(c.everyPanel ? 5u : 4u,
                  testreg::ReadDword(HKEY_CURRENT_USER, kOtherPanels[1], L"cfgid", 0));
        EXPECT_EQ(c.everyPanel ? 1u : 0u,
                  testreg::ReadDword(HKEY_CURRENT_USER, kOtherPanels[2], L"cfgid", 0));
    }
}

TEST_F(TaskOptionsTest, SettingsShowWhatIsStoredOrTheModelsDefaults) {
    model_.iconIsSmall = 1;
    model_.reportsDetails = 1;
    model_.fullMinutes = 480;
    struct Shown {
        bool small, autoBattery;
        UINT minutes;
    };
    // Each call runs the dialog once and reads what its controls show before closing with OK.
    auto show = [&] {
        Shown shown = {};
        Run([&](HWND d) {
            shown.small = IsDlgButtonChecked(d, IDC_TASK_SMALL_ICONS) == BST_CHECKED;
            shown.autoBattery = IsDlgButtonChecked(d, IDC_TASK_AUTO_BATTERY) == BST_CHECKED;
            shown.minutes = GetDlgItemInt(d, IDC_TASK_BATTERY_MINUTES, nullptr, FALSE);
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        return shown;
    };
    // Nothing stored: the boxes and the minutes come from the model's iconIsSmall, reportsDetails
    // and fullMinutes.
    Shown defaults = show();
    EXPECT_TRUE(defaults.small);
    EXPECT_TRUE(defaults.autoBattery);
    EXPECT_EQ(480u, defaults.minutes);
    PutSetting(L"IsAutoBattery", 0);
    PutSetting(L"BatteryMinutes", 600);
    // Stored values win over the model's: IsAutoBattery 0 and 600 minutes.
    Shown stored = show();
    EXPECT_FALSE(stored.autoBattery);
    EXPECT_EQ(600u, stored.minutes);
}

// The edit takes any number of digits, while the battery tracker allows 0 to 10000 minutes.
TEST_F(TaskOptionsTest, BatteryMinutesAreKeptWithinTheTrackersRange) {
    struct Case {
        const wchar_t* typed;
        DWORD saved;
    } cases[] = {{L"99999", 10000}, {L"10000", 10000}, {L"600", 600}, {L"0", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SetUp();
        Run([&](HWND d) {
            SetDlgItemTextW(d, IDC_TASK_BATTERY_MINUTES, c.typed);
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(c.saved, Setting(L"BatteryMinutes"));
    }
}

TEST_F(TaskOptionsTest, ProgramListShowsTheRowsAndSavesWhatIsHidden) {
    raii::UniqueIcon icon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
    // shown 1 leaves a row's box unchecked; a checked box marks a hidden program, so the expected
    // boxes read false, false, true, true.
    model_.rows = {{L"", nullptr, 1}, {L"Notes", icon.get(), 1}, {L"Calendar", nullptr, 0}};
    model_.excluded = {{L"Games", nullptr, 0}};
    std::vector<std::wstring> titles;
    std::vector<bool> checked;
    int images = 0;
    bool listShown = false;
    Run([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_TASK_EXCLUDED);
        listShown = IsWindowVisible(list) && IsWindowVisible(GetDlgItem(d, IDC_TASK_EXCLUDED_LABEL));
        EXPECT_TRUE(PumpUntil(10000, [&] { return ListFilled(); }));
        for (int i = 0; i < ListView_GetItemCount(list); ++i) {
            wchar_t text[64] = {};
            ListView_GetItemText(list, i, 0, text, 64);
            titles.push_back(text);
            checked.push_back(ListView_GetCheckState(list, i) != 0);
        }
        images = ImageList_GetImageCount(ListView_GetImageList(list, LVSIL_SMALL));
        EXPECT_TRUE(FillsPhoneScreen(d));
        SaveDialogSnapshot(d, L"taskmgr_options_pocketpc");
        // Hides Notes, giving "SetTaskShown 1 0".
        TapCheckBox(list, 1);  // hide Notes
        // Show Games again, by the key on its row.
        ListView_SetItemState(list, 3, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
        SendMessageW(list, WM_KEYUP, VK_SPACE, 0);
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(listShown);
    EXPECT_EQ((std::vector<std::wstring>{L"", L"Notes", L"Calendar", L"Games"}), titles);
    EXPECT_EQ((std::vector<bool>{false, false, true, true}), checked);
    // Only Notes has an icon, so the image list holds one image.
    EXPECT_EQ(1, images);  // a copy of the one icon
    // GetIconInfo still succeeds, so the dialog did not destroy the model's icon; the two bitmaps
    // it returns are freed here.
    ICONINFO info = {};
    EXPECT_TRUE(GetIconInfo(icon.get(), &info)) << "the row's own icon stays";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    // The small icons are forced only while the list is filled.
    const std::vector<std::wstring> expectedCalls = {
        L"forced on",      L"AddExcludedPrograms", L"RowSmallIcon 0",     L"RowSmallIcon 1",
        L"RowSmallIcon 2", L"RowSmallIcon 3",      L"forced off",         L"SetTaskShown 1 0",
        L"SetTaskShown 3 1"};
    EXPECT_EQ(expectedCalls, model_.calls);
    EXPECT_NE(0xDEADBEEF, Setting(L"LastModifiedTime"));
}

// The dialog used to ask every row for its icon, insert it and read its check box before it
// showed: 21 to 25 s with 1,000 programs in the exclusion list. It shows at once, having read
// no exclusion list and asked for no icon, lists every program with its first tick, and
// fetches the icons afterwards, each hidden program showing the title it learns with its icon.
TEST_F(TaskOptionsTest, ShowsAtOnceWithEveryProgramAndTheirIconsFollow) {
    constexpr int kRows = 1000;
    raii::UniqueIcon icon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
    model_.rows = {{L"", nullptr, 1}};
    // Hidden programs 1 to 999, each learning its "Program i" title with its icon; those with i
    // not a multiple of 3 have one, 999 - 333 = 666.
    for (int i = 1; i < kRows; ++i)
        model_.excluded.push_back({L"p" + std::to_wstring(i) + L".exe", i % 3 ? icon.get() : nullptr,
                                   0, L"Program " + std::to_wstring(i)});
    size_t callsWhenShown = 0, callsWhenListed = 0;
    int listedWhenShown = -1, listedAtOnce = -1;
    std::vector<std::wstring> titles;
    int hidden = 0, images = 0;
    // Run directly through RunModal, not Run, so that the hook sees the dialog before any program
    // is listed.
    TaskOptionsDialog dialog(&model_);
    RunModal(dialog, [&](HWND d) {
        HWND list = GetDlgItem(d, IDC_TASK_EXCLUDED);
        callsWhenShown = model_.calls.size();
        listedWhenShown = ListView_GetItemCount(list);
        // The rows must arrive within a second of showing, all in one step.
        EXPECT_TRUE(PumpUntil(1000, [&] { return ListView_GetItemCount(list) > 0; }));
        listedAtOnce = ListView_GetItemCount(list);
        callsWhenListed = model_.calls.size();
        EXPECT_TRUE(PumpUntil(60000, [&] { return ListFilled(); }));
        for (int i = 0; i < ListView_GetItemCount(list); ++i) {
            wchar_t text[64] = {};
            ListView_GetItemText(list, i, 0, text, 64);
            titles.push_back(text);
            hidden += ListView_GetCheckState(list, i) != 0;
        }
        images = ImageList_GetImageCount(ListView_GetImageList(list, LVSIL_SMALL));
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(0u, callsWhenShown) << "nothing asked of the model before the dialog shows";
    EXPECT_EQ(0, listedWhenShown);
    // Only the first two calls are compared; min keeps the range valid if fewer were made by then.
    EXPECT_EQ((std::vector<std::wstring>{L"forced on", L"AddExcludedPrograms"}),
              std::vector<std::wstring>(model_.calls.begin(),
                                        model_.calls.begin() + std::min<size_t>(callsWhenListed, 2)));
    EXPECT_EQ(kRows, listedAtOnce) << "every program listed in one step";
    ASSERT_EQ(static_cast<size_t>(kRows), titles.size()) << "every program is listed";
    EXPECT_EQ(L"Program 1", titles[1]);
    EXPECT_EQ(L"Program 999", titles[999]);
    // All 999 excluded rows are hidden, so only row 0 is unchecked.
    EXPECT_EQ(kRows - 1, hidden);
    EXPECT_EQ(666, images);
    EXPECT_EQ(0xDEADBEEF, Setting(L"LastModifiedTime")) << "nothing changed";
}

TEST_F(TaskOptionsTest, WithoutRowsTheProgramListAndItsLabelAreHidden) {
    bool listShown = true, labelShown = true;
    Run([&](HWND d) {
        listShown = IsWindowVisible(GetDlgItem(d, IDC_TASK_EXCLUDED)) != FALSE;
        labelShown = IsWindowVisible(GetDlgItem(d, IDC_TASK_EXCLUDED_LABEL)) != FALSE;
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_FALSE(listShown);
    EXPECT_FALSE(labelShown);
    // With no rows the list is still filled the same way, and nothing is asked of a row.
    EXPECT_EQ((std::vector<std::wstring>{L"forced on", L"AddExcludedPrograms", L"forced off"}),
              model_.calls);
}

TEST_F(TaskOptionsTest, SmartphoneHidesTheAltTabRowsAndMovesTheRestUp) {
    struct Case {
        const wchar_t* platform;
        bool altTabShown;
    } cases[] = {{L"PocketPC", true}, {L"Smartphone", false}, {L"Desktop", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        SetUp();
        SetPlatform(c.platform);
        model_.rows = {{L"", nullptr, 1}};
        // One flag for each of the four Alt+Tab controls in `ids`.
        bool shown[4] = {};
        RECT altTabLabel = {}, smallIcons = {}, list = {}, languageList = {}, languageSpin = {},
             client = {}, row = {};
        Run([&](HWND d) {
            // The program list takes its rows, and its height with them, once the dialog shows.
            EXPECT_TRUE(PumpUntil(10000, [&] { return ListFilled(); }));
            const int ids[] = {IDC_TASK_ALT_TAB_LABEL, IDC_TASK_ALT_TAB, IDC_TASK_ALT_TAB_SPIN,
                               IDC_TASK_CAPTURE};
            for (int i = 0; i < 4; ++i) shown[i] = IsWindowVisible(GetDlgItem(d, ids[i])) != FALSE;
            altTabLabel = ControlRect(d, IDC_TASK_ALT_TAB_LABEL);
            smallIcons = ControlRect(d, IDC_TASK_SMALL_ICONS);
            list = ControlRect(d, IDC_TASK_EXCLUDED);
            languageList = ControlRect(d, IDC_TASK_LANGUAGE);
            languageSpin = ControlRect(d, IDC_TASK_LANGUAGE_SPIN);
            GetClientRect(d, &client);
            ListView_GetItemRect(GetDlgItem(d, IDC_TASK_EXCLUDED), 0, &row, LVIR_BOUNDS);
            EXPECT_TRUE(FillsPhoneScreen(d));
            if (!c.altTabShown) SaveDialogSnapshot(d, L"taskmgr_options_smartphone");
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        for (bool s : shown) EXPECT_EQ(c.altTabShown, s);
        // With the Alt+Tab rows shown, Small icons sits below their label; without them it moves
        // up into its place.
        if (c.altTabShown)
            EXPECT_GT(smallIcons.top, altTabLabel.top);
        else
            EXPECT_EQ(altTabLabel.top, smallIcons.top) << "Small icons takes the Alt+Tab label's place";
        // Stretched to the width less 2 pixels each side, the up-down at the list's right end.
        EXPECT_EQ(2, languageList.left);
        EXPECT_EQ(languageList.right, languageSpin.left);
        EXPECT_EQ(client.right - 2, languageSpin.right);
        // The program list takes the whole rows that fit above the dialog's bottom.
        EXPECT_LE(list.bottom, client.bottom);
        EXPECT_GT(list.bottom + (row.bottom - row.top), client.bottom);
    }
}

// What a person sees of the lists on the phone's screen: the language and Alt+Tab lists show
// whole entries and no sliver of the next; the excluded programs' list shows at least three
// whole rows under its heading, no part of a further one, and no horizontal scroll bar that
// would cover a row. The program runs again on a phone of 480x640 pixels.
TEST_F(TaskOptionsTest, ListsShowWholeRowsOnThePhonesScreen) {
    for (const wchar_t* platform : {L"PocketPC", L"Smartphone"}) {
        SCOPED_TRACE(platform);
        SetUp();
        SetPlatform(platform);
        raii::UniqueIcon icon(CopyIcon(LoadIconW(nullptr, IDI_APPLICATION)));
        // Eight rows, every odd one with an icon.
        for (int i = 0; i < 8; ++i)
            model_.rows.push_back({L"Program " + std::to_wstring(i), i % 2 ? icon.get() : nullptr, 1});
        Run([&](HWND d) {
            EXPECT_TRUE(PumpUntil(10000, [&] { return ListFilled(); })) << "the program list";
            for (int id : {IDC_TASK_LANGUAGE, IDC_TASK_ALT_TAB}) {
                HWND list = GetDlgItem(d, id);
                // The Alt+Tab list is hidden on Smartphone and is not measured there.
                if (!IsWindowVisible(list)) continue;
                SCOPED_TRACE(testing::Message() << "list " << id);
                RECT client = {};
                GetClientRect(list, &client);
                const LRESULT entry = SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
                ASSERT_GT(entry, 0);
                EXPECT_GE(client.bottom, entry) << "one whole entry";
                // The height must be a whole number of entries: 48 pixels with entries 16 high
                // shows three.
                EXPECT_EQ(0, client.bottom % entry) << "a sliver of the next entry";
            }
            HWND list = GetDlgItem(d, IDC_TASK_EXCLUDED);
            EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_HSCROLL) << "a horizontal scroll bar";
            RECT client = {}, heading = {}, row = {};
            GetClientRect(list, &client);
            GetWindowRect(ListView_GetHeader(list), &heading);
            ASSERT_TRUE(ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS));
            // The pixels left for rows are the list's client height less its heading's height.
            const int rows = client.bottom - (heading.bottom - heading.top);
            const int rowHeight = row.bottom - row.top;
            EXPECT_GE(rows / rowHeight, 3) << rows << " pixels of rows " << rowHeight << " high";
            EXPECT_EQ(0, rows % rowHeight) << "part of a row";
            EXPECT_TRUE(FillsPhoneScreen(d));
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
    }
}

TEST_F(TaskOptionsTest, CaptureEndsWithTheButtonPressedOrAfterTenSeconds) {
    struct Case {
        const char* name;
        std::function<void(HWND)> act;
        int ticks;      // timer ticks after the act
        DWORD hotKey;   // the Alt+Tab button saved
    } cases[] = {
        {"a key press", [](HWND d) { PostMessageW(d, WM_KEYDOWN, 195, 0); }, 0, 195},
        {"a hot key", [](HWND d) { PostMessageW(d, WM_HOTKEY, 0x10C6, MAKELPARAM(MOD_WIN, 198)); },
         0, 198},
        // The panel saw the button it holds itself and says so.
        {"the panel's report", [](HWND) { PutSetting(L"LastHotKey", 194); }, 1, 194},
        {"the countdown", [](HWND) {}, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // A fixed tick makes AltTabDisabled read 5000 while the capture runs.
        seams::SetTickSource([] { return DWORD(5000); });
        std::wstring capturing, after;
        DWORD disabled = 0;
        bool heldByDialog = false;
        Run([&](HWND d) {
            Click(d, IDC_TASK_CAPTURE);
            capturing = TextOf(GetDlgItem(d, IDC_TASK_CAPTURE));
            disabled = Setting(L"AltTabDisabled");
            // The dialog holds the application buttons while it captures.
            heldByDialog = !RegisterHotKey(nullptr, 1, MOD_WIN, 196);
            if (!heldByDialog) UnregisterHotKey(nullptr, 1);
            c.act(d);
            // The timer ticks and the read come after the act's posted message has been handled.
            AfterQueued([&, d] {
                for (int i = 0; i < c.ticks; ++i) SendMessageW(d, WM_TIMER, 100, 0);
                after = TextOf(GetDlgItem(d, IDC_TASK_CAPTURE));
                PostMessageW(d, WM_COMMAND, IDOK, 0);
            });
        });
        seams::SetTickSource(nullptr);
        EXPECT_EQ(L"Press Alt+TAB button. Remain 10 seconds.", capturing);
        EXPECT_EQ(5000u, disabled);
        EXPECT_TRUE(heldByDialog);
        // After the capture ends, the button shows its prompt again.
        EXPECT_EQ(L"Click here for capture button", after);
        EXPECT_EQ(0u, Setting(L"AltTabDisabled"));
        // The registration succeeds now, so the dialog let go of the button.
        EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_WIN, 196)) << "the buttons are let go";
        UnregisterHotKey(nullptr, 1);
        EXPECT_EQ(c.hotKey, Setting(L"HotKey", 0));
    }
}

TEST_F(TaskOptionsTest, CountdownShowsTheSecondsLeft) {
    std::wstring afterOneTick;
    Run([&](HWND d) {
        Click(d, IDC_TASK_CAPTURE);
        // One tick brings the count from 10 to 9.
        SendMessageW(d, WM_TIMER, 100, 0);
        afterOneTick = TextOf(GetDlgItem(d, IDC_TASK_CAPTURE));
        Click(d, IDC_TASK_CAPTURE);  // a second click ends the capture
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(L"Press Alt+TAB button. Remain 9 seconds.", afterOneTick);
    EXPECT_EQ(0u, Setting(L"AltTabDisabled"));
}

// A dialog destroyed while it captures (its program told to quit) must not leave the panel's
// Alt+Tab switched off.
TEST_F(TaskOptionsTest, DestroyedWhileCapturingTheDialogLetsThePanelSwitchAgain) {
    DWORD whileCapturing = 0;
    const INT_PTR result = Run([&](HWND d) {
        Click(d, IDC_TASK_CAPTURE);
        whileCapturing = Setting(L"AltTabDisabled");
        // The quit ends the modal loop while the capture runs; the dialog is destroyed without OK
        // or Cancel, and Run returns -1.
        PostQuitMessage(0);
    });
    MSG quit;
    // Removed so that no later message loop in this process ends on it.
    PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);  // posted again for the caller
    EXPECT_EQ(-1, result);
    EXPECT_NE(0u, whileCapturing);
    EXPECT_EQ(0u, Setting(L"AltTabDisabled"));
    // 193 can be registered again, so the dialog no longer holds it.
    EXPECT_TRUE(RegisterHotKey(nullptr, 1, MOD_WIN, 193));
    UnregisterHotKey(nullptr, 1);
}

TEST_F(TaskOptionsTest, PocketPcListsTakeTheArrowKeys) {
    std::wstring afterLeft, afterRight;
    int focusUp = 0, focusDown = 0;
    Run([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_TASK_LANGUAGE);
        SendMessageW(list, WM_KEYDOWN, VK_LEFT, 0);  // from English, the first, round to the last
        afterLeft = SelectedText(d, IDC_TASK_LANGUAGE);
        // From Korean, the last, the first right wraps round to English and the second gives the
        // entry after it.
        SendMessageW(list, WM_KEYDOWN, VK_RIGHT, 0);
        SendMessageW(list, WM_KEYDOWN, VK_RIGHT, 0);
        afterRight = SelectedText(d, IDC_TASK_LANGUAGE);
        // Up leaves the list for the control above it, and down from the Alt+Tab list goes to the
        // one below.
        SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
        focusUp = GetDlgCtrlID(GetFocus());
        SendMessageW(GetDlgItem(d, IDC_TASK_ALT_TAB), WM_KEYDOWN, VK_DOWN, 0);
        focusDown = GetDlgCtrlID(GetFocus());
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(L"Korean", afterLeft);
    EXPECT_EQ(L"Russian(Русский)", afterRight);
    EXPECT_EQ(IDC_TASK_SMALL_ICONS, focusUp);
    EXPECT_EQ(IDC_TASK_AUTO_BATTERY, focusDown);
}

TEST_F(TaskOptionsTest, MenuOffersTheDesktopOnlyWhenItIsInstalledAndStartsProcrun) {
    // The folder from which procrun.exe's path is built.
    testreg::WriteString(HKEY_CURRENT_USER, kProductKey, L"InstallFolder", L"C:\\Movarin");
    std::vector<std::wstring> started;
    // Records each command line and starts nothing; the zeroed info leaves no handles to close.
    seams::SetProgramStartHook([&](const wchar_t*, const wchar_t* commandLine,
                                   PROCESS_INFORMATION* info) {
        started.push_back(commandLine);
        *info = {};
        return TRUE;
    });
    struct Case {
        const wchar_t* productName;
        const wchar_t* expectedItem;  // null: no such command
    } cases[] = {{nullptr, nullptr}, {L"Movarin Desktop", L"Movarin Desktop"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expectedItem ? "with the desktop" : "alone");
        // The registry is not reset between cases, so the desktop suite is present from the second
        // case on.
        if (c.productName)
            testreg::WriteString(HKEY_CURRENT_USER, kProductKey, L"ProductName", c.productName);
        std::wstring item = L"<none>", about, menuKey;
        Run([&](HWND d) {
            HWND bar = MenuBarOf(d);
            HMENU menu = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, IDM_TASK_MENU));
            wchar_t text[64] = {};
            if (GetMenuStringW(menu, IDM_TASK_DESKTOP, text, 64, MF_BYCOMMAND)) item = text;
            GetMenuStringW(menu, IDM_TASK_ABOUT, text, 64, MF_BYCOMMAND);
            about = text;
            TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
            info.pszText = text;
            info.cchText = 64;
            SendMessageW(bar, TB_GETBUTTONINFOW, IDM_TASK_MENU, reinterpret_cast<LPARAM>(&info));
            menuKey = text;
            // About is chosen in both cases and the desktop only in the second, giving the three
            // command lines expected below.
            SendMessageW(d, WM_COMMAND, IDM_TASK_ABOUT, 0);
            if (c.productName) SendMessageW(d, WM_COMMAND, IDM_TASK_DESKTOP, 0);
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(c.expectedItem ? c.expectedItem : L"<none>", item);
        EXPECT_EQ(L"About", about);
        EXPECT_EQ(L"Menu", menuKey);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"\"C:\\Movarin\\procrun.exe\" about",
                                          L"\"C:\\Movarin\\procrun.exe\" about",
                                          L"\"C:\\Movarin\\procrun.exe\" global"}),
              started);
}

TEST_F(TaskOptionsTest, SmartphoneOffersToPutThePanelOnTheHomeScreen) {
    // Installs the home screen that the dialog adds the panel to.
    standin::InstallHome();
    SetPlatform(L"Smartphone");
    for (int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer);
        answer_ = answer;
        questions_.clear();
        // On Smartphone, OK asks whether to put the panel on the home screen while it is not
        // there.
        Run([](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); });
        ASSERT_EQ(1u, questions_.size());
        EXPECT_NE(std::wstring::npos, questions_[0].find(L"not available on the home screen"));
        // True only when the active scheme's text holds the entry searched for, which is expected
        // only after a yes.
        const bool inScheme = standin::ActiveSchemeText().find(
                                  "74391859-3719-4398-B1A7-2DCB1A54C119") != std::string::npos;
        EXPECT_EQ(answer == IDYES, inScheme);
    }
    questions_.clear();
    // The yes put the panel on the home screen, so no question comes this time.
    Run([](HWND d) { PostMessageW(d, WM_COMMAND, IDOK, 0); });
    EXPECT_TRUE(questions_.empty()) << "the panel is on the home screen now";
}

// No model: the dialog still shows, and neither the small icons box nor the capture writes any
// value.
TEST_F(TaskOptionsTest, WithoutAModelTheDialogShowsItselfAndWritesNothing) {
    TaskOptionsDialog dialog(nullptr);
    fw::SetModalDialogHook([](HWND d) {
        Click(d, IDC_TASK_SMALL_ICONS);
        Click(d, IDC_TASK_CAPTURE);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_TRUE(DwordValues(kTaskKey).empty());
}

}  // namespace
