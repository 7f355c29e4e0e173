// Procboard as installed on the stand-in phone: regsvr32 registers its class and puts the task
// manager into the home scheme or among the Today items and takes it out again; the stand-in
// Today screen loads it and shows the cell of a running program.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

#include "child_process.h"
#include "device_state/device_files.h"
#include "device_state/device_state.h"
#include "host_test_support.h"
#include "other_program.h"
#include "owners/raii.h"
#include "procrun_phone.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "screen_background.h"
#include "stand_in_home.h"
#include "task_dialog_ids.h"

namespace {

using namespace procrunphone;

constexpr wchar_t kClsidKey[] = L"CLSID\\{74391859-3719-4398-B1A7-2DCB1A54C119}";
constexpr char kClsidText[] = "74391859-3719-4398-B1A7-2DCB1A54C119";
constexpr wchar_t kTodayItemKey[] = L"Software\\Microsoft\\Today\\Items\\\"MovarinTaskManager\"";
// The stand-in program's icon, a square of one colour.
constexpr COLORREF kProgramIcon = RGB(42, 127, 62);

bool InScheme() { return standin::ActiveSchemeText().find(kClsidText) != std::string::npos; }

constexpr wchar_t kTitleCacheKey[] = L"Software\\Movarin\\MovarinTaskCacheTitle2";

// Procrun on a Smartphone whose home scheme lacks the panel: the options dialog asks to put it
// there only where the install can, and an install that cannot says why. The panel's classes
// are registered while the sliding-panel home is on, which the install keeps off.
TEST(ProcboardOnThePhone, ProcrunAsksToPutThePanelOnTheHomeScreenOnlyWhereItCan) {
    struct Row {
        const char* what;
        bool slidingPanelHome;
        bool readOnlyTarget;  // the scheme the install would write
        const wchar_t* reason;  // of the box after "Yes"; null: none, the panel goes on
    };
    const Row rows[] = {
        {"sliding-panel home", true, false, nullptr},
        {"the new scheme cannot be written", false, true,
         L"fullmovrn1.home.xml could not be written"},
        {"plain home", false, false, nullptr},
    };
    const std::wstring target = L"\\Application Data\\Home\\fullmovrn1.home.xml";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        standin::InstallHome();
        standin::SetPlatform(L"Smartphone");
        testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome", L"Enabled", 1);
        InstallTaskManager();
        ASSERT_FALSE(InScheme());
        testreg::WriteDword(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\CHome", L"Enabled",
                            row.slidingPanelHome ? 1 : 0);
        if (row.readOnlyTarget) {
            standin::WriteFile(target, "old");
            SetFileAttributesW(device::FilePath(target).c_str(), FILE_ATTRIBUTE_READONLY);
        }
        const std::wstring scheme = standin::ActiveScheme();

        testprog::RunningProgram procrun(hosttest::BinDir() + L"Procrun.exe", L"", 0);
        ASSERT_TRUE(procrun.started());
        std::wstring text;
        HWND box = NextBox(procrun.pid(), &text);
        if (row.slidingPanelHome) {
            EXPECT_EQ(nullptr, box) << testing::PrintToString(text);
        } else {
            ASSERT_NE(nullptr, box);
            EXPECT_NE(std::wstring::npos, text.find(L"not available on the home screen"));
            Answer(box, IDYES);
            box = NextBox(procrun.pid(), &text);
            if (row.reason) {
                ASSERT_NE(nullptr, box) << "Yes did nothing and said nothing";
                EXPECT_EQ(0u, text.find(L"Movarin Manager was not put on the home screen: "))
                    << testing::PrintToString(text);
                EXPECT_NE(std::wstring::npos, text.find(row.reason))
                    << testing::PrintToString(text);
                Answer(box, IDOK);
                EXPECT_EQ(nullptr, NextBox(procrun.pid(), &text));
            } else {
                EXPECT_EQ(nullptr, box) << testing::PrintToString(text);
            }
        }
        EXPECT_EQ(!row.slidingPanelHome && !row.reason, InScheme());
        if (row.slidingPanelHome || row.reason) {
            EXPECT_EQ(scheme, standin::ActiveScheme());
        }
        testprog::PostCommand(OptionsDialog(), IDCANCEL);
        EXPECT_EQ(0u, procrun.WaitForExit(30000));
        SetFileAttributesW(device::FilePath(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
}

// The exclusion list holds a hidden program, as an earlier version's list may without any
// setting saved (or one that the settings' removal left); the task manager shown on the Today
// screen writes nothing for the programs it shows, and nobody opened its options, so its
// settings key holds nothing. Removal still asks whether to keep the settings: "Yes" keeps
// the list, "No" takes it away.
TEST(ProcboardOnThePhone, RemovalAsksWhenTheExclusionListHoldsSettings) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    device::WriteDword(L"WaitDivisor", 10);
    InstallTaskManager();
    testreg::WriteDword(HKEY_CURRENT_USER, kExcludeListKey, L"games.exe", 0);
    {
        testprog::RunningProgram program(testprog::BesideTest(L"pword.exe"), L"Letter");
        ASSERT_TRUE(program.started());
        ASSERT_EQ(0u, hosttest::RunProgram(L"todayhost.exe", L"--run-ms 6500"));
    }
    ASSERT_TRUE(testreg::KeyExists(HKEY_CURRENT_USER, kExcludeListKey));
    ASSERT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    ASSERT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kExcludeListKey, L"games.exe", 9));

    for (int answer : {IDYES, IDNO}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        if (answer == IDNO) {
            ASSERT_EQ(0u, Register(L"Procboard.dll"));
        }
        STARTUPINFOW si = {sizeof(si)};
        PROCESS_INFORMATION pi = {};
        std::wstring line = L"regsvr32.exe /s /u \"" + hosttest::BinDir() + L"Procboard.dll\"";
        ASSERT_TRUE(StartProcess(nullptr, &line[0], FALSE, &si, &pi));
        raii::UniqueHandle process(pi.hProcess), thread(pi.hThread);
        std::wstring text;
        HWND box = NextBox(pi.dwProcessId, &text);
        ASSERT_NE(nullptr, box) << "removal asked nothing";
        EXPECT_EQ(L"Do you want to keep options and contact list in memory?", text);
        Answer(box, answer);
        EXPECT_EQ(0u, testprog::ExitCodeWithin(process.get(), 30000));
        EXPECT_EQ(answer == IDYES, testreg::KeyExists(HKEY_CURRENT_USER, kExcludeListKey));
        EXPECT_FALSE(testreg::KeyExists(HKEY_CURRENT_USER, kSettingsKey));
    }
}

// Procrun's options closed untouched while another program stores settings: Back and OK alike
// leave what the other program stored, the values an earlier version left in the exclusion
// list and the other panels' language as they are, and mark no change.
TEST(ProcboardOnThePhone, ProcrunsOptionsClosedUntouchedKeepWhatAnotherProgramStored) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    InstallTaskManager();
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager\\TaskManager",
                         L"ProductName", L"Movarin Desktop");
    const wchar_t* const otherPanels[] = {L"Software\\Movarin\\Desktop",
                                          L"Software\\Movarin\\Launcher",
                                          L"Software\\Movarin\\Dialer"};
    struct Value {
        const wchar_t* name;
        DWORD before, other;  // before the dialog opens, and what the other program stores
    };
    const Value values[] = {{L"IconIsSmall", 1, 0},   {L"BatteryMinutes", 600, 300},
                            {L"HotKey", 193, 195},    {L"IsAutoBattery", 1, 0},
                            {L"LanguageID", 1033, 1031}};
    for (UINT command : {UINT(IDCANCEL), UINT(IDOK)}) {
        SCOPED_TRACE(command == IDCANCEL ? "Back" : "OK");
        testreg::DeleteTree(HKEY_CURRENT_USER, kSettingsKey);
        for (const Value& v : values)
            testreg::WriteDword(HKEY_CURRENT_USER, kSettingsKey, v.name, v.before);
        testreg::WriteDword(HKEY_CURRENT_USER, kExcludeListKey, L"notes.exe", 1);
        testreg::WriteDword(HKEY_CURRENT_USER, kExcludeListKey, L"games.exe", 0);
        testreg::WriteDword(HKEY_CURRENT_USER, otherPanels[1], L"cfgid", 4);

        testprog::RunningProgram procrun(hosttest::BinDir() + L"Procrun.exe", L"", 0);
        ASSERT_TRUE(OptionsShown(procrun));
        for (const Value& v : values) other_program::Stores(kSettingsKey, v.name, v.other);
        testprog::PostCommand(OptionsDialog(), command);
        EXPECT_EQ(0u, procrun.WaitForExit(30000));

        for (const Value& v : values)
            EXPECT_EQ(v.other, testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey, v.name, 0))
                << testing::PrintToString(v.name);
        EXPECT_EQ(0xDEADu, testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey,
                                              L"LastModifiedTime", 0xDEAD));
        EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, kExcludeListKey, L"notes.exe", 9));
        EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kExcludeListKey, L"games.exe", 9));
        for (const wchar_t* path : otherPanels)
            EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, path, L"LanguageID", 0))
                << testing::PrintToString(path);
        EXPECT_EQ(4u, testreg::ReadDword(HKEY_CURRENT_USER, otherPanels[1], L"cfgid", 0));
        EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, otherPanels[2], L"cfgid", 0));
    }
}

// The number of values in HKEY_CURRENT_USER\`path`; -1 when the key cannot be read.
int ValueCount(const wchar_t* path) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path, 0, KEY_READ, &opened) != ERROR_SUCCESS) return -1;
    raii::UniqueHKey key(opened);
    DWORD values = 0;
    if (RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return -1;
    return static_cast<int>(values);
}

// Back on Procrun's options with 10,000 hidden programs, one of them ticked off by the person,
// stores that one as shown again and ends Procrun at once (it once took 43.6 s); the rest of
// the list stays as it was.
TEST(ProcboardOnThePhone, BackEndsProcrunAtOnceWithTenThousandHiddenPrograms) {
    constexpr int kHidden = 10000;
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    InstallTaskManager();
    {
        HKEY created = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kExcludeListKey, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &created, nullptr));
        raii::UniqueHKey list(created);
        const DWORD hidden = 0;
        for (int i = 0; i < kHidden; ++i) {
            const std::wstring name = L"hidden" + std::to_wstring(i) + L".exe";
            ASSERT_EQ(ERROR_SUCCESS,
                      RegSetValueExW(list.get(), name.c_str(), 0, REG_DWORD,
                                     reinterpret_cast<const BYTE*>(&hidden), sizeof(hidden)));
        }
    }
    testprog::RunningProgram procrun(hosttest::BinDir() + L"Procrun.exe", L"", 0);
    ASSERT_TRUE(OptionsShown(procrun));
    HWND list = GetDlgItem(OptionsDialog(), IDC_TASK_EXCLUDED);
    // Every program listed, as a person waits for it; then the first one's box ticked off.
    for (const DWORD shown = GetTickCount();
         ListView_GetItemCount(list) < kHidden && GetTickCount() - shown < 180000;)
        Sleep(100);
    ASSERT_EQ(kHidden, ListView_GetItemCount(list));
    PostMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
    PostMessageW(list, WM_KEYUP, VK_SPACE, 0);
    ASSERT_TRUE(testprog::Answers(OptionsDialog(), 10000));

    const DWORD back = GetTickCount();
    testprog::PostCommand(OptionsDialog(), IDCANCEL);
    EXPECT_EQ(0u, procrun.WaitForExit(120000));
    EXPECT_LT(GetTickCount() - back, 3000u) << "Procrun ended so long after Back";
    EXPECT_EQ(kHidden - 1, ValueCount(kExcludeListKey));
    EXPECT_NE(0xDEADu, testreg::ReadDword(HKEY_CURRENT_USER, kSettingsKey, L"LastModifiedTime",
                                          0xDEAD));
}

TEST(ProcboardOnThePhone, RegistrationPutsThePanelOnTheHomeScreenAndAmongTheTodayItems) {
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    InstallTaskManager();
    EXPECT_TRUE(InScheme());
    EXPECT_EQ(L"Free", testreg::ReadString(HKEY_CLASSES_ROOT,
                                           (std::wstring(kClsidKey) + L"\\InprocServer32").c_str(),
                                           L"ThreadingModel"));
    EXPECT_EQ(L"Procboard.MovarinTaskManagerHome.1",
              testreg::ReadString(HKEY_CLASSES_ROOT, L"Procboard.MovarinTaskManagerHome\\CurVer", L""));
    EXPECT_TRUE(testreg::KeyExists(HKEY_CLASSES_ROOT,
                                   L"TypeLib\\{18E55BEA-CB27-4551-A599-2FEBBAFC1393}"));

    standin::SetPlatform(L"PocketPC");
    ASSERT_EQ(0u, Register(L"Procboard.dll"));
    EXPECT_EQ(hosttest::BinDir() + L"Procboard.dll",
              testreg::ReadString(HKEY_LOCAL_MACHINE, kTodayItemKey, L"DLL"));

    // Taken out again; "IsDesktop" keeps the question away and the settings where they are.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager", L"IsDesktop", 1);
    ASSERT_EQ(0u, Register(L"Procboard.dll", true));
    EXPECT_FALSE(testreg::KeyExists(HKEY_LOCAL_MACHINE, kTodayItemKey));
    EXPECT_FALSE(testreg::KeyExists(HKEY_CLASSES_ROOT, kClsidKey));
    // The classes went with the first unregistration; this one takes the panel off the scheme.
    standin::SetPlatform(L"Smartphone");
    ASSERT_EQ(0u, Register(L"Procboard.dll", true));
    EXPECT_FALSE(InScheme());
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager",
                                     L"IsDesktop", 0));
}

// Registration on a Pocket PC moves the Today items at and after the panel's place one on. It
// read the items by their positions, which another program's items added and removed move:
// some items moved twice and others not at all. Each moves once, whatever the other does.
TEST(ProcboardOnThePhone, RegistrationMovesEveryTodayItemOnceWhileAnotherProgramAddsItems) {
    constexpr int kItems = 1500;
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    device::WriteDword(L"WaitDivisor", 10);
    const std::wstring items = standin::kTodayItems;
    const auto item = [&](int i) { return items + L"\\Item" + std::to_wstring(i); };
    for (int i = 0; i < kItems; ++i)  // the first at the panel's place, 4
        testreg::WriteDword(HKEY_LOCAL_MACHINE, item(i).c_str(), L"Order", 4 + i);
    std::atomic<bool> stop{false};
    std::thread other([&] {
        std::wstring added;
        for (int k = 1; !stop; ++k, Sleep(1)) {
            const std::wstring next = item(k * 7919 % kItems) + L"x";
            testreg::CreateKey(HKEY_LOCAL_MACHINE, next.c_str());
            if (!added.empty()) RegDeleteKeyW(HKEY_LOCAL_MACHINE, added.c_str());
            added = next;
        }
    });
    InstallTaskManager();
    stop = true;
    other.join();
    int twice = 0, never = 0;
    for (int i = 0; i < kItems; ++i) {
        const DWORD order = testreg::ReadDword(HKEY_LOCAL_MACHINE, item(i).c_str(), L"Order", 0);
        twice += order > DWORD(5 + i);
        never += order < DWORD(5 + i);
    }
    EXPECT_EQ(0, twice) << "items moved twice";
    EXPECT_EQ(0, never) << "items not moved";
}

TEST(ProcboardOnThePhone, TodayScreenShowsTheCellOfARunningProgram) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    InstallTaskManager();
    testprog::RunningProgram program(testprog::BesideTest(L"pword.exe"), L"Letter");
    ASSERT_TRUE(program.started());

    // Past the panel's first 5000 ms period, when it lists the programs.
    const std::wstring png = hosttest::TempPath(L"procboard_today.png");
    const DWORD shown = hosttest::RunProgram(L"todayhost.exe", L"--png \"" + png + L"\" --run-ms 6500");
    ASSERT_EQ(0u, shown);
    PixelBuffer image;
    ASSERT_TRUE(hosttest::ReadPng(png, &image));
    int iconPixels = 0;
    for (int y = 0; y < 320; ++y)
        for (int x = 0; x < 240; ++x) iconPixels += hosttest::PixelAt(image, x, y) == kProgramIcon;
    EXPECT_GE(iconPixels, 100) << "the program's icon in its cell";
}

// A Today screen that ends while its item still holds the panel (its processor meter running,
// the task services held) ends as asked, and the library leaves the panel alone then: its
// release would run the panel's destructor under the loader lock and call into the task
// services, whose library has already shut down.
TEST(ProcboardOnThePhone, AProcessEndingWithThePanelHeldLeavesItAlone) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager\\TaskManager",
                         L"InstallFolder", hosttest::BinDir());
    ASSERT_EQ(0u, Register(L"Procboard.dll"));
    // The task services stand-in under the services' ProgID.
    const wchar_t* clsid = L"{6A1E2C3B-5D4F-4E8A-9B7C-0D1E2F3A4B5C}";
    testreg::DeleteTree(HKEY_CLASSES_ROOT, L"Procwatch.MTaskService");
    testreg::WriteString(HKEY_CLASSES_ROOT, L"Procwatch.MTaskService\\CLSID", L"", clsid);
    const std::wstring server = std::wstring(L"CLSID\\") + clsid + L"\\InprocServer32";
    testreg::WriteString(HKEY_CLASSES_ROOT, server.c_str(), L"", hosttest::BinDir() + L"LateServices.dll");
    testreg::WriteString(HKEY_CLASSES_ROOT, server.c_str(), L"ThreadingModel", L"Free");
    const std::wstring lateCalls = hosttest::TempPath(L"late_services_calls.txt");

    EXPECT_EQ(7u, hosttest::RunProgram(L"today_exit_probe.exe",
                                       L"\"" + hosttest::BinDir() + L"Procboard.dll\""));
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(lateCalls.c_str()))
        << "the task services were called after their library shut down";
}

// Whether the task manager's grid has taken a program whose name begins with `name`: the
// task services note the window title of each program the grid asks about, when it makes
// the program's row, which the next paint shows.
bool GridShowed(const wchar_t* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kTitleCacheKey, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return false;
    raii::UniqueHKey key(opened);
    const size_t length = wcslen(name);
    for (DWORD index = 0;; ++index) {
        wchar_t value[100] = {};
        DWORD valueLength = 100;
        if (RegEnumValueW(key.get(), index, value, &valueLength, nullptr, nullptr, nullptr,
                          nullptr) != ERROR_SUCCESS)
            return false;
        if (_wcsnicmp(value, name, length) == 0) return true;
    }
}

// A key as the home screen takes it from the phone's keypad; false when the home screen did
// not handle it within 5 s.
bool PressKey(HWND screen, UINT key) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(screen, WM_KEYDOWN, key, 1, SMTO_NORMAL, 5000, &result) != 0 &&
           SendMessageTimeoutW(screen, WM_KEYUP, key, 0xC0000001, SMTO_NORMAL, 5000, &result) != 0;
}

// The home screen opens a program that has stopped reading its messages (the right button
// of the open view brings it forward: shown and enabled) and goes on at once; the program
// takes the change once it answers again. The home screen runs on meanwhile, as a phone's
// does: one that ended at once could take with it the change it had not yet handed over.
TEST(ProcboardOnThePhone, OpeningAProgramThatStoppedAnsweringLeavesTheHomeScreenFree) {
    constexpr DWORD kFrozenMs = 20000;
    standin::InstallHome();
    standin::SetPlatform(L"Smartphone");
    InstallTaskManager();
    testprog::RunningProgram program(testprog::BesideTest(L"pnotes.exe"), L"Notes");
    ASSERT_TRUE(program.started());
    const HWND window = program.window();
    EnableWindow(window, FALSE);
    testprog::StopAnswering(window, kFrozenMs);
    const DWORD frozen = GetTickCount();

    // With neither a script nor an end, the home screen runs until it is closed.
    testprog::RunningProgram home(hosttest::BinDir() + L"homehost.exe", L"");
    ASSERT_TRUE(home.started());
    const HWND screen = home.WindowTitled(L"Home");
    ASSERT_NE(nullptr, screen);
    // Once the grid shows the program (its first refresh comes 5 s after the screen, later on
    // a loaded machine): select it, open the view and press its right button.
    for (const DWORD start = GetTickCount(); !GridShowed(L"pnotes") && GetTickCount() - start < 30000;)
        Sleep(50);
    ASSERT_TRUE(GridShowed(L"pnotes")) << "the grid never showed the program";
    for (UINT key : {VK_RIGHT, VK_RETURN, VK_RIGHT})
        EXPECT_TRUE(PressKey(screen, key)) << "the home screen waited on the program";
    ASSERT_LT(GetTickCount() - frozen, kFrozenMs) << "the program answered before the keys";

    ASSERT_TRUE(testprog::Answers(window, kFrozenMs + 5000));
    const DWORD answered = GetTickCount();
    while (!IsWindowEnabled(window) && GetTickCount() - answered < 2000) Sleep(20);
    EXPECT_TRUE(IsWindowEnabled(window)) << "brought forward once it answered";

    PostMessageW(screen, WM_CLOSE, 0, 0);
    EXPECT_EQ(0u, home.WaitForExit(30000));
}

// The ink of the topmost line of text on the Today screen: the first run of rows holding
// pixels of the text colour (black, blended into the wallpaper at the glyphs' edges, so no
// channel above the wallpaper's, which the cells' colours all are), and the columns of those.
RECT TopTextLine(const PixelBuffer& image) {
    auto ink = [&](int x, int y) {
        const COLORREF pixel = hosttest::PixelAt(image, x, y);
        const COLORREF wallpaper = ScreenBackgroundAt(y, image.height);
        return pixel != wallpaper && GetRValue(pixel) <= GetRValue(wallpaper) &&
               GetGValue(pixel) <= GetGValue(wallpaper) && GetBValue(pixel) <= GetBValue(wallpaper);
    };
    RECT line = {image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y) {
        bool inked = false;
        for (int x = 0; x < image.width; ++x) {
            if (!ink(x, y)) continue;
            inked = true;
            line.left = std::min<LONG>(line.left, x);
            line.right = std::max<LONG>(line.right, x + 1);
            line.top = std::min<LONG>(line.top, y);
            line.bottom = y + 1;
        }
        if (!inked && line.bottom > 0) break;
    }
    return line;
}

// The Today item's status line keeps its face and proportions at every density: on a phone of
// 192 dpi (and twice the screen) its ink is twice as wide and twice as high as at 96 dpi.
TEST(ProcboardOnThePhone, TheTodayLineIsTwiceAsWideAndHighAtTwiceTheDensity) {
    standin::InstallHome();
    standin::SetPlatform(L"PocketPC");
    InstallTaskManager();
    SIZE ink[2] = {};
    for (const int i : {0, 1}) {
        const DWORD dpi = 96u << i;
        SCOPED_TRACE(dpi);
        hosttest::SetPhoneScreen(240 << i, 320 << i, dpi);
        // Past the panel's first 5000 ms period, when its line shows the memory.
        const std::wstring png = hosttest::TempPath(L"procboard_today_line.png");
        ASSERT_EQ(0u, hosttest::RunProgram(L"todayhost.exe", L"--png \"" + png + L"\" --run-ms 6500"));
        PixelBuffer image;
        ASSERT_TRUE(hosttest::ReadPng(png, &image));
        const RECT line = TopTextLine(image);
        ASSERT_GT(line.right, line.left) << "no line of text";
        ink[i] = {line.right - line.left, line.bottom - line.top};
    }
    hosttest::SetPhoneScreen(240, 320, 96);
    const double wider = double(ink[1].cx) / ink[0].cx, higher = double(ink[1].cy) / ink[0].cy;
    EXPECT_TRUE(wider >= 1.8 && wider <= 2.2 && higher >= 1.8 && higher <= 2.2)
        << "ink " << ink[0].cx << " x " << ink[0].cy << " at 96 dpi, " << ink[1].cx << " x "
        << ink[1].cy << " at 192 dpi";
}

}  // namespace
