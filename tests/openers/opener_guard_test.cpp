// A second request for a dialog that is open, as a person makes it on the stand-in phone: a
// second opener (or a second press in the desktop's chooser) while the first opener's dialog
// runs a dialog of its own, while its program does not answer, or before it has shown.
#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "opener_phone.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "running_program.h"

namespace {

using namespace openerphone;

// Commands of the dialogs' soft keys and menus, as they send them.
constexpr UINT kLauncherDetailsOptions = 32787;
constexpr UINT kDialerEditPhones = 32774;
constexpr UINT kDialerOptions = 32785;
constexpr UINT kChooserLauncherButton = 201;
constexpr UINT kChooserDialerButton = 282;
// Long enough for a dialog to close once its OK is pressed.
constexpr DWORD kCloseMs = 5000;

// The dialog whose face a person sees on top of what program `pid` shows: its topmost visible
// window, or the dialog that owns it (a soft-key bar).
HWND TopDialogOf(DWORD pid) {
    const std::vector<HWND> windows = testprog::VisibleWindowsOf(pid);  // top first
    if (windows.empty()) return nullptr;
    HWND top = windows.front();
    while (top && !IsDialog(top)) top = GetWindow(top, GW_OWNER);
    return top;
}

// Closes `dialog` with command `id`: the exit code of `program`, which ends with it.
DWORD CloseAndWait(HWND dialog, UINT id, const testprog::RunningProgram& program) {
    testprog::PostCommand(dialog, id);
    return program.WaitForExit(kPatience);
}

// A phone slow to make its dialogs, while the object lives or until Release: SlowDialogs.dll's
// hook on the creation of every window.
class SlowPhone {
public:
    SlowPhone() : module_(LoadLibraryW(Bin(L"SlowDialogs.dll").c_str())) {
        const auto hold =
            reinterpret_cast<HOOKPROC>(GetProcAddress(module_.get(), "SlowDialogsHook"));
        if (hold) hook_.reset(SetWindowsHookExW(WH_CBT, hold, module_.get(), 0));
    }
    bool slow() const { return bool(hook_); }
    void Release() { hook_.reset(); }

private:
    raii::UniqueModule module_;
    raii::UniqueHook hook_;
};

// How many processes run `program` ("Tilerun.exe"), once that is `count` or after `ms`.
size_t ProcessesRunning(const wchar_t* program, size_t count, DWORD ms) {
    const DWORD start = GetTickCount();
    for (;;) {
        size_t running = 0;
        raii::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
        PROCESSENTRY32W entry = {sizeof(entry)};
        for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
             more = Process32NextW(snapshot.get(), &entry))
            if (_wcsicmp(entry.szExeFile, program) == 0) ++running;
        if (running == count || GetTickCount() - start >= ms) return running;
        Sleep(100);
    }
}

// Every thread of a program held still, as a program that stops answering is, until the
// object goes.
class PausedProgram {
public:
    explicit PausedProgram(DWORD pid) {
        raii::UniqueHandle snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        THREADENTRY32 entry = {sizeof(entry)};
        for (BOOL more = Thread32First(snapshot.get(), &entry); more;
             more = Thread32Next(snapshot.get(), &entry)) {
            if (entry.th32OwnerProcessID != pid) continue;
            raii::UniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID));
            if (thread && SuspendThread(thread.get()) != static_cast<DWORD>(-1))
                threads_.push_back(std::move(thread));
        }
    }
    ~PausedProgram() {
        for (raii::UniqueHandle& thread : threads_) ResumeThread(thread.get());
    }
    PausedProgram(const PausedProgram&) = delete;
    PausedProgram& operator=(const PausedProgram&) = delete;
    bool paused() const { return !threads_.empty(); }

private:
    std::vector<raii::UniqueHandle> threads_;
};

class SecondRequest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_TRUE(SetUpPhone());
        ASSERT_TRUE(SetUpDialerWithOneContact());
        ASSERT_EQ(0u, Register(L"Procwatch.dll"));
        ASSERT_EQ(0u, Register(L"Procboard.dll"));
    }
    void TearDown() override { CloseSuiteDialogs(); }

    // A second opener with `arguments`, which must find the open dialog and end at once.
    static void RequestAgain(const wchar_t* opener, const wchar_t* arguments) {
        testprog::RunningProgram second(Bin(opener), arguments, 0);
        ASSERT_TRUE(second.started());
        EXPECT_EQ(0u, second.WaitForExit(kPatience));
    }
};

// Launcher: Details, Options, a second Tilerun. The options dialog stays in front with its soft
// keys; the details under it take no command until it is closed.
TEST_F(SecondRequest, TheLaunchersOptionsStayInFrontOfItsDetails) {
    testprog::RunningProgram tilerun(Bin(L"Tilerun.exe"), L"", 0);
    HWND details = GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, details);
    HWND options = OpenWith(details, kLauncherDetailsOptions, tilerun.pid(), {details});
    ASSERT_NE(nullptr, options);

    RequestAgain(L"Tilerun.exe", L"");
    ASSERT_TRUE(testprog::Answers(options, kPatience));  // it has made what was asked of it
    EXPECT_EQ(options, TopDialogOf(tilerun.pid()));
    EXPECT_FALSE(IsWindowEnabled(details));
    EXPECT_TRUE(IsWindowEnabled(options));

    // Its OK closes it, and the details take the input again.
    testprog::PostCommand(options, IDOK);
    EXPECT_TRUE(GoneWithin(options, kCloseMs));
    EXPECT_TRUE(IsWindowEnabled(details));
    EXPECT_EQ(details, TopDialogOf(tilerun.pid()));
    EXPECT_EQ(0u, CloseAndWait(details, IDCANCEL, tilerun));
}

// Dialer: Callrun 0, Edit phones, Menu, Options, a second Callrun 0. The options dialog stays in
// front, and a person gets out the way they came in: each OK closes the dialog it shows.
TEST_F(SecondRequest, TheDialersOptionsStayInFrontOfItsPhoneNumbers) {
    testprog::RunningProgram callrun(Bin(L"Callrun.exe"), L"0", 0);
    HWND details = GuardedWindow(kDialerKey, L"DialerOptionsLastHWnd");
    ASSERT_NE(nullptr, details);
    HWND phones = OpenWith(details, kDialerEditPhones, callrun.pid(), {details});
    ASSERT_NE(nullptr, phones);
    HWND options = OpenWith(phones, kDialerOptions, callrun.pid(), {details, phones});
    ASSERT_NE(nullptr, options);

    RequestAgain(L"Callrun.exe", L"0");
    ASSERT_TRUE(testprog::Answers(options, kPatience));
    for (HWND open : {options, phones}) {
        SCOPED_TRACE(open == options ? "options" : "phone numbers");
        EXPECT_EQ(open, TopDialogOf(callrun.pid()));
        testprog::PostCommand(open, IDOK);
        EXPECT_TRUE(GoneWithin(open, kCloseMs));
    }
    EXPECT_EQ(details, TopDialogOf(callrun.pid()));
    EXPECT_EQ(0u, CloseAndWait(details, IDCANCEL, callrun));
}

// The first Tilerun's program stops answering: a second Tilerun still ends at once, and what
// it asked for happens when the first answers again.
TEST_F(SecondRequest, ADialogWhoseProgramDoesNotAnswerHoldsNoRequest) {
    testprog::RunningProgram tilerun(Bin(L"Tilerun.exe"), L"", 0);
    HWND details = GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, details);
    DWORD secondExit = STILL_ACTIVE;
    {
        PausedProgram paused(tilerun.pid());
        ASSERT_TRUE(paused.paused());
        testprog::RunningProgram second(Bin(L"Tilerun.exe"), L"", 0);
        ASSERT_TRUE(second.started());
        const DWORD start = GetTickCount();
        while (secondExit == STILL_ACTIVE && GetTickCount() - start < kPatience) {
            // The heartbeat of a program that stopped answering a moment ago: the paused dialog
            // stamps no more, so the test keeps it fresh.
            testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"DialogDetailsLastTimer",
                                GetTickCount());
            secondExit = second.WaitForExit(100);
        }
    }  // the first program answers again
    EXPECT_EQ(0u, secondExit);
    ASSERT_TRUE(testprog::Answers(details, kPatience));
    EXPECT_EQ(details, TopDialogOf(tilerun.pid()));
    EXPECT_TRUE(IsWindowEnabled(details));
    // No second dialog came.
    EXPECT_EQ(1u, testprog::WindowsTitled(L"Movarin Launcher").size());
    EXPECT_EQ(0u, CloseAndWait(details, IDCANCEL, tilerun));
}

// Two presses of a chooser button within a tenth of a second start two openers: one opens the
// dialog, the other waits until it has come, finds it and ends. On a phone slow to make the
// dialog, so that the second opener surely looks before the first dialog's first heartbeat.
TEST_F(SecondRequest, TwoPressesOfAChooserButtonOpenOneDialog) {
    struct Button {
        const char* what;
        UINT id;
        const wchar_t* opener;
        const wchar_t* key;
        const wchar_t* value;
        const wchar_t* title;
    };
    const Button buttons[] = {
        {"Launcher", kChooserLauncherButton, L"Tilerun.exe", kLauncherKey,
         L"DialogDetailsLastHWnd", L"Movarin Launcher"},
        {"Dialer", kChooserDialerButton, L"Callrun.exe", kDialerKey, L"DialerOptionsLastHWnd",
         L"Movarin Dialer"},
    };
    testprog::RunningProgram framerun(Bin(L"Framerun.exe"), L"", 0);
    HWND chooser = GuardedWindow(kDesktopKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, chooser);
    SlowPhone slowPhone;
    ASSERT_TRUE(slowPhone.slow());
    for (const Button& button : buttons) {
        SCOPED_TRACE(button.what);
        testprog::PostCommand(chooser, button.id);
        testprog::PostCommand(chooser, button.id);
        HWND dialog = GuardedWindow(button.key, button.value);
        ASSERT_NE(nullptr, dialog);
        EXPECT_EQ(1u, ProcessesRunning(button.opener, 1, 10000));
        EXPECT_EQ(1u, testprog::WindowsTitled(button.title).size());
        // Every dialog that came goes, with its opener, before the next presses.
        for (HWND shown : testprog::WindowsTitled(button.title))
            testprog::PostCommand(shown, IDCANCEL);
        EXPECT_EQ(0u, ProcessesRunning(button.opener, 0, kPatience));
    }
    slowPhone.Release();
    EXPECT_EQ(0u, CloseAndWait(chooser, IDOK, framerun));
}

// A program took the opening lock and stopped while making its dialog, before its first
// heartbeat. Twenty presses of the chooser's button then open one dialog: the openers pass
// over the stopped one after 5000 ms and take turns among themselves, one opening the dialog
// and the others bringing it forward; the chooser answers all the while. When the stopped
// program goes on after that dialog closed, its own dialog comes: it passed nobody over. When
// it goes on while that dialog is still open, it looks again before it shows its own, having
// been passed over, brings the open one forward and ends: one dialog, and the guard names it.
TEST_F(SecondRequest, OpenersPassingOverAStoppedOneStillOpenOneDialog) {
    for (const bool openWhenItGoesOn : {false, true}) {
        SCOPED_TRACE(openWhenItGoesOn ? "goes on while the dialog is open" : "goes on after it");
        testprog::RunningProgram framerun(Bin(L"Framerun.exe"), L"", 0);
        HWND chooser = GuardedWindow(kDesktopKey, L"DialogDetailsLastHWnd");
        ASSERT_NE(nullptr, chooser);
        // Signalled by the hook while it holds a program still.
        raii::UniqueHandle holding(CreateEventW(nullptr, FALSE, FALSE, L"SlowDialogs.Holding"));
        SlowPhone slowPhone;
        ASSERT_TRUE(slowPhone.slow());

        testprog::RunningProgram stopped(Bin(L"Tilerun.exe"), L"", 0);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(holding.get(), kPatience));
        HWND dialog = nullptr;
        {
            PausedProgram paused(stopped.pid());
            ASSERT_TRUE(paused.paused());
            ASSERT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kLauncherKey,
                                             L"DialogDetailsLastHWnd", 0))
                << "it stopped before its first heartbeat";
            constexpr int kPresses = 20;
            for (int i = 0; i < kPresses; ++i)
                testprog::PostCommand(chooser, kChooserLauncherButton);
            EXPECT_TRUE(testprog::Answers(chooser, 1000));
            dialog = GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd");
            ASSERT_NE(nullptr, dialog);
            // Every other opener found it and ended; the stopped one and the dialog's stay.
            EXPECT_EQ(2u, ProcessesRunning(L"Tilerun.exe", 2, 90000));
            EXPECT_EQ(1u, testprog::WindowsTitled(L"Movarin Launcher").size());
            EXPECT_TRUE(testprog::Answers(chooser, 1000));
            if (!openWhenItGoesOn) {
                testprog::PostCommand(dialog, IDCANCEL);
                EXPECT_EQ(1u, ProcessesRunning(L"Tilerun.exe", 1, kPatience));
            }
            slowPhone.Release();
        }  // the stopped program goes on
        if (openWhenItGoesOn) {
            EXPECT_EQ(0u, stopped.WaitForExit(kPatience)) << "it showed a dialog of its own";
            EXPECT_EQ(1u, testprog::WindowsTitled(L"Movarin Launcher").size());
            EXPECT_EQ(dialog, GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd"));
            EXPECT_TRUE(testprog::Answers(dialog, 1000));
            testprog::PostCommand(dialog, IDCANCEL);
            EXPECT_EQ(0u, ProcessesRunning(L"Tilerun.exe", 0, kPatience));
        } else {
            HWND late = GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd");
            ASSERT_NE(nullptr, late);
            EXPECT_EQ(0u, CloseAndWait(late, IDCANCEL, stopped));
        }
        EXPECT_EQ(0u, CloseAndWait(chooser, IDOK, framerun));
    }
}

// A guarded dialog of an opener, what a person does in it, and what that saves once handled.
struct Guarded {
    // A message to the dialog or one of its controls (id 0: the dialog itself).
    struct Post {
        int control;
        UINT message;
        WPARAM wParam;
    };
    const wchar_t* opener;
    const wchar_t* arguments;
    const wchar_t* key;
    const wchar_t* hwndValue;
    const wchar_t* tickValue;
    const wchar_t* title;
    std::vector<Post> edits;
    const wchar_t* storedKey;
    const wchar_t* storedValue;
};
// Stands for the row of the list box other than the one shown.
constexpr WPARAM kAnotherRow = WPARAM(-2);
constexpr DWORD kUnset = 0xDEADBEEF;

// The first opener's dialog is open when its program stops, for 5.5 s (`longStop`) or until a
// second opener's dialog shows, which the stop lets it open: the first one's stored heartbeat
// is old and its program leaves the second's question unanswered. With `edited`, a person did
// what `dialog` says in the first dialog meanwhile. Once its program goes on, the first dialog
// must give way: one dialog stays, the guard names it, and nothing was saved.
void StandStillWhileAnotherOpens(const Guarded& dialog, bool longStop, bool edited) {
    testprog::RunningProgram first(Bin(dialog.opener), dialog.arguments, 0);
    HWND stale = GuardedWindow(dialog.key, dialog.hwndValue);
    ASSERT_NE(nullptr, stale);
    ASSERT_TRUE(testprog::Answers(stale, kPatience));
    const DWORD stored =
        testreg::ReadDword(HKEY_CURRENT_USER, dialog.storedKey, dialog.storedValue, kUnset);
    // The messages, made while the program still answers.
    std::vector<MSG> edits;
    for (const Guarded::Post& post : dialog.edits) {
        if (!edited) break;
        MSG msg = {post.control ? GetDlgItem(stale, post.control) : stale, post.message,
                   post.wParam, 0};
        ASSERT_NE(nullptr, msg.hwnd) << "control " << post.control;
        if (msg.wParam == kAnotherRow)
            msg.wParam = SendMessageW(msg.hwnd, LB_GETCURSEL, 0, 0) == 0 ? 1 : 0;
        edits.push_back(msg);
    }
    std::unique_ptr<testprog::RunningProgram> later;
    HWND live = nullptr;
    DWORD stoodStill = 0;
    {
        PausedProgram paused(first.pid());
        ASSERT_TRUE(paused.paused());
        const DWORD pausedAt = GetTickCount();
        if (longStop) {
            Sleep(5500);  // its heartbeat goes stale: five seconds with no answer
        } else {
            // Open for a while: the heartbeat it stored when it opened is 4.5 s old.
            testreg::WriteDword(HKEY_CURRENT_USER, dialog.key, dialog.tickValue,
                                GetTickCount() - 4500);
        }
        for (const MSG& msg : edits) PostMessageW(msg.hwnd, msg.message, msg.wParam, 0);
        later = std::make_unique<testprog::RunningProgram>(Bin(dialog.opener), dialog.arguments,
                                                           0);
        ASSERT_TRUE(later->started());
        const DWORD start = GetTickCount();
        while (!live && GetTickCount() - start < kPatience) {
            HWND named = static_cast<HWND>(LongToHandle(static_cast<LONG>(
                testreg::ReadDword(HKEY_CURRENT_USER, dialog.key, dialog.hwndValue, 0))));
            if (named && named != stale && IsWindowVisible(named)) live = named;
            Sleep(20);
        }
        ASSERT_NE(nullptr, live) << "no dialog opened beside the stale one";
        stoodStill = GetTickCount() - pausedAt;
    }  // the first program goes on
    SCOPED_TRACE(testing::Message() << "stood still for " << stoodStill << " ms");
    EXPECT_TRUE(GoneWithin(stale, kPatience));
    EXPECT_EQ(0u, first.WaitForExit(kPatience));
    EXPECT_EQ(1u, testprog::WindowsTitled(dialog.title).size());
    EXPECT_EQ(live, GuardedWindow(dialog.key, dialog.hwndValue));
    EXPECT_EQ(stored,
              testreg::ReadDword(HKEY_CURRENT_USER, dialog.storedKey, dialog.storedValue, kUnset))
        << "the dialog that gave way saved what was done in it";
    EXPECT_EQ(0u, CloseAndWait(live, IDCANCEL, *later));
}

// A dialog passed over while its program stood still gives way when it goes on: for a stop
// longer than the heartbeat's five seconds, and for one shorter than that but longer than the
// second opener's question, which the first dialog's own heartbeat does not tell it of. Each
// once as it was left, and once with what a person did in it meanwhile: a change and, where
// that is what saves it, the dialog's OK or Back.
TEST_F(SecondRequest, ADialogPassedOverWhileItsProgramStoodStillGivesWay) {
    constexpr UINT kLauncherDelete = 32771;
    constexpr UINT kDialerDelete = 32769;
    constexpr int kTaskSmallIcons = 208;
    constexpr int kChooserLanguage = 225;
    const std::wstring launcherItems = std::wstring(kLauncherKey) + L"\\default";
    const Guarded launcher = {L"Tilerun.exe", L"", kLauncherKey, L"DialogDetailsLastHWnd",
                              L"DialogDetailsLastTimer", L"Movarin Launcher",
                              {{0, WM_COMMAND, kLauncherDelete}}, launcherItems.c_str(), L"cnt"};
    const struct Row {
        const char* what;
        Guarded dialog;
        bool longStop;  // else the stop ends as soon as the other dialog shows
    } rows[] = {
        {"Tilerun, long stop", launcher, true},
        {"Tilerun", launcher, false},
        // Its list is stored when it closes.
        {"Callrun",
         {L"Callrun.exe", L"0", kDialerKey, L"DialerOptionsLastHWnd", L"DialerOptionsLastTimer",
          L"Movarin Dialer", {{0, WM_COMMAND, kDialerDelete}, {0, WM_COMMAND, IDCANCEL}},
          kDialerKey, L"ContactNumber"},
         false},
        {"Procrun",
         {L"Procrun.exe", L"", kTaskManagerKey, L"DialogDetailsLastHWnd",
          L"DialogDetailsLastTimer", L"Movarin Manager",
          {{kTaskSmallIcons, BM_CLICK, 0}, {0, WM_COMMAND, IDOK}}, kTaskManagerKey,
          L"IconIsSmall"},
         false},
        {"Framerun",
         {L"Framerun.exe", L"", kDesktopKey, L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer",
          L"Movarin Desktop", {{kChooserLanguage, LB_SETCURSEL, kAnotherRow}, {0, WM_COMMAND, IDOK}},
          kDesktopKey, L"LanguageID"},
         false},
    };
    for (const Row& row : rows)
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(testing::Message() << row.what << (edited ? ", edited" : ""));
            StandStillWhileAnotherOpens(row.dialog, row.longStop, edited);
        }
}

// An open dialog writes no heartbeat into the settings while nobody asks for it: its handle
// once, and its tick when a request asks. The request still finds it.
TEST_F(SecondRequest, AnOpenDialogWritesItsHeartbeatOnlyWhenAsked) {
    testprog::RunningProgram tilerun(Bin(L"Tilerun.exe"), L"", 0);
    HWND details = GuardedWindow(kLauncherKey, L"DialogDetailsLastHWnd");
    ASSERT_NE(nullptr, details);
    raii::UniqueHKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kLauncherKey, 0, KEY_NOTIFY,
                                           key.put()));
    raii::UniqueHandle changed(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    ASSERT_EQ(ERROR_SUCCESS, RegNotifyChangeKeyValue(key.get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET,
                                                     changed.get(), TRUE));
    EXPECT_EQ(static_cast<DWORD>(WAIT_TIMEOUT), WaitForSingleObject(changed.get(), 3500))
        << "a value was written while the dialog stood open";

    RequestAgain(L"Tilerun.exe", L"");
    EXPECT_EQ(1u, testprog::WindowsTitled(L"Movarin Launcher").size());
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(changed.get(), 0)) << "the question's answer";
    EXPECT_EQ(0u, CloseAndWait(details, IDCANCEL, tilerun));
}

}  // namespace
