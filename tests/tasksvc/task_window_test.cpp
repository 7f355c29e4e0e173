// A task's title and what it does with its program: bring it forward, hide it, end it.
#include <gtest/gtest.h>

#include "program_tree.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "task_fixtures.h"

namespace {

const wchar_t kTitleCache[] = L"Software\\Movarin\\MovarinTaskCacheTitle2";

std::wstring TitleOf(IMTask3* task) {
    raii::Bstr title(L"stale");
    EXPECT_EQ(S_OK, task->get_Title(title.put()));
    return title.get() ? title.c_str() : L"(null)";
}

class TaskTitleTest : public testing::Test {
protected:
    void SetUp() override { ClearTaskCaches(); }
    void TearDown() override { ClearTaskCaches(); }
};

TEST_F(TaskTitleTest, FallsBackFromTheWindowToTheCacheToTheName) {
    IconWindow letter(L"Letter", nullptr, nullptr, nullptr);
    IconWindow untitled(L"", nullptr, nullptr, nullptr);
    testreg::WriteString(HKEY_CURRENT_USER, kTitleCache, L"pnotes.exe", L"Notes");
    // A stale title under no name at all (the key's default value) names no program.
    testreg::WriteString(HKEY_CURRENT_USER, kTitleCache, L"", L"Someone else");
    auto cache = NewNameCache();
    struct Row {
        const char* what;
        HWND window;
        const wchar_t* name;
        IMNameCache4* cache;
        std::wstring title;
    } rows[] = {
        {"the window's text", letter.get(), L"pword.exe", nullptr, L"Letter"},
        {"the cached title of a window without text", untitled.get(), L"pnotes.exe", nullptr,
         L"Notes"},
        {"the cached title without a window", nullptr, L"pnotes.exe", nullptr, L"Notes"},
        {"the executable name", untitled.get(), L"pcalc.exe", nullptr, L"pcalc.exe"},
        {"nothing, asking the name cache", nullptr, nullptr, cache.get(), L"(null)"},
        {"nothing, without a name cache", nullptr, nullptr, nullptr, L"(null)"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto task = NewTask({0, r.window, r.name, r.cache});
        EXPECT_EQ(r.title, TitleOf(task.get()));
    }
    EXPECT_EQ(L"Letter", CachedTitle(L"pword.exe")) << "the first window title is kept";
    EXPECT_EQ(E_POINTER, NewTask({})->get_Title(nullptr));
}

TEST_F(TaskTitleTest, FirstWindowTitleIsCachedOncePerTask) {
    IconWindow window(L"First", nullptr, nullptr, nullptr);
    auto task = NewTask({0, window.get(), L"pword.exe", nullptr});
    EXPECT_EQ(L"First", TitleOf(task.get()));
    SetWindowTextW(window.get(), L"Second");
    EXPECT_EQ(L"Second", TitleOf(task.get()));
    EXPECT_EQ(L"First", CachedTitle(L"pword.exe"));
    SetWindowTextW(window.get(), L"");
    EXPECT_EQ(L"First", TitleOf(task.get())) << "a hidden program's title from the cache";
}

TEST(TaskWindowActions, MinimizeAndMaximize) {
    IconWindow window(L"Shown", nullptr, nullptr, nullptr);
    auto task = NewTask({0, window.get(), nullptr, nullptr});
    EXPECT_EQ(S_OK, task->Minimize());
    EXPECT_FALSE(IsWindowVisible(window.get()));
    EXPECT_FALSE(IsWindowEnabled(window.get()));
    EXPECT_EQ(S_OK, task->Maximize());
    EXPECT_TRUE(IsWindowVisible(window.get()));
    EXPECT_TRUE(IsWindowEnabled(window.get()));

    // 0 and -1 are both "no window".
    for (long none : {0L, -1L}) {
        SCOPED_TRACE(none);
        auto windowless = NewTask({});
        windowless->put_WindowHandle(none);
        EXPECT_EQ(E_FAIL, windowless->Minimize());
        EXPECT_EQ(S_FALSE, windowless->Maximize());
    }
}

// Switching to a program whose dialog runs another dialog or a message box over itself (the
// launcher's details with its options open, say) brings forward what that dialog's thread
// runs: the task's dialog shows but takes no input while the other one runs, even after
// Minimize hid and disabled it.
TEST(TaskWindowActions, SwitchingToADialogThatRunsAnotherBringsThatOneForward) {
    struct Row {
        const char* what;
        bool owned;      // the dialog over it is owned by the task's dialog (run modally over it)
        bool minimized;  // the task was minimized first
        bool enabledAfter;
    } const rows[] = {
        {"an options dialog run over it", true, false, false},
        {"an options dialog run over it, minimized first", true, true, false},
        {"a message box without an owner", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        raii::UniqueWindow dialog(CreateWindowExW(0, WC_DIALOG, L"Movarin Launcher",
                                                  WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                                  nullptr, nullptr, nullptr));
        if (row.owned) EnableWindow(dialog.get(), FALSE);  // as a modal dialog does to its owner
        raii::UniqueWindow over(CreateWindowExW(0, WC_DIALOG, L"Options", WS_POPUP | WS_VISIBLE,
                                                0, 0, 40, 40, row.owned ? dialog.get() : nullptr,
                                                nullptr, nullptr, nullptr));
        auto task = NewTask({0, dialog.get(), L"tilerun.exe", nullptr});
        if (row.minimized) {
            ASSERT_EQ(S_OK, task->Minimize());
        }
        raii::UniqueWindow elsewhere(CreateWindowExW(0, L"STATIC", L"elsewhere",
                                                     WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr,
                                                     nullptr, nullptr, nullptr));
        SetForegroundWindow(elsewhere.get());

        EXPECT_EQ(S_OK, task->Maximize());
        EXPECT_EQ(over.get(), GetForegroundWindow());
        EXPECT_TRUE(IsWindowVisible(dialog.get()));
        EXPECT_EQ(row.enabledAfter, bool(IsWindowEnabled(dialog.get())));
        // Nothing of the task's dialog covers the one that runs.
        for (HWND above = GetWindow(over.get(), GW_HWNDPREV); above;
             above = GetWindow(above, GW_HWNDPREV))
            EXPECT_NE(dialog.get(), above);
    }
}

// A program that has stopped reading its messages holds up neither Minimize nor Maximize
// (nor the raising of the pop-up it owns); once it answers again it is hidden or comes
// forward as the last call asked.
TEST(TaskWindowActions, AProgramThatStoppedAnsweringIsNotWaitedFor) {
    testprog::RunningProgram program(testprog::BesideTest(L"pword.exe"), L"-popup Letter", 2);
    ASSERT_TRUE(program.started());
    const HWND window = program.WindowTitled(L"Letter");
    ASSERT_TRUE(window && program.WindowTitled(L"Pop-up"));
    auto task = NewTask({static_cast<long>(program.pid()), window, L"pword.exe", nullptr});
    struct Row {
        const char* what;
        HRESULT (STDMETHODCALLTYPE IMTask2::*call)();
        bool shown;
    } rows[] = {
        {"Minimize", &IMTask2::Minimize, false},
        {"Maximize", &IMTask2::Maximize, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testprog::StopAnswering(window, 2000);
        const DWORD start = GetTickCount();
        EXPECT_EQ(S_OK, (task.get()->*r.call)());
        EXPECT_LT(GetTickCount() - start, 500u) << "waited on the program";
        ASSERT_TRUE(testprog::Answers(window, 5000));
        // The program makes the changes as it reads its messages again: waited for, with the
        // front it takes once shown.
        const DWORD answered = GetTickCount();
        auto done = [&] {
            return !!IsWindowVisible(window) == r.shown && !!IsWindowEnabled(window) == r.shown &&
                   (!r.shown || GetForegroundWindow() == window);
        };
        while (!done() && GetTickCount() - answered < 10000) Sleep(20);
        EXPECT_EQ(r.shown, !!IsWindowVisible(window));
        EXPECT_EQ(r.shown, !!IsWindowEnabled(window));
    }
    EXPECT_EQ(window, GetForegroundWindow());
}

class TerminateTest : public testing::Test {
protected:
    std::wstring Program() const { return testprog::BesideTest(L"pword.exe"); }
};

TEST_F(TerminateTest, ProgramThatClosesIsNotKilled) {
    testprog::RunningProgram program(Program(), L"Letter");
    ASSERT_TRUE(program.started());
    // Its window shows before the program reads its messages: until then, a loaded machine
    // would time its start-up here, not the close.
    ASSERT_TRUE(testprog::Answers(program.window(), 10000));
    auto task = NewTask({static_cast<long>(program.pid()), program.window(), nullptr, nullptr});
    const DWORD start = GetTickCount();
    EXPECT_EQ(S_OK, task->Terminate());
    EXPECT_LT(GetTickCount() - start, 600u);
    EXPECT_EQ(0u, program.WaitForExit(5000)) << "it ended by itself";
}

// A program that ignores WM_CLOSE, or has stopped reading its messages, is ended about a
// second later; the caller (the home screen's thread) does not wait for that.
TEST_F(TerminateTest, ProgramThatDoesNotCloseIsEndedWithoutWaitingForIt) {
    struct Row {
        const char* what;
        const wchar_t* arguments;
        bool stopsAnswering;
    } rows[] = {
        {"ignores WM_CLOSE", L"-ignoreclose Stubborn", false},
        {"reads no messages", L"Hung", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testprog::RunningProgram program(Program(), r.arguments);
        ASSERT_TRUE(program.started());
        if (r.stopsAnswering) testprog::StopAnswering(program.window(), INFINITE);
        auto task = NewTask({static_cast<long>(program.pid()), program.window(), nullptr, nullptr});
        const DWORD start = GetTickCount();
        EXPECT_EQ(S_OK, task->Terminate());
        EXPECT_LT(GetTickCount() - start, 200u) << "the caller waited for the program";
        EXPECT_EQ(STILL_ACTIVE, program.WaitForExit(700)) << "about a second to close first";
        EXPECT_EQ(1u, program.WaitForExit(5000));
    }
}

// A task whose program has gone while its window handle (or process id) now belongs to
// another program: that program is neither asked to close nor killed.
TEST_F(TerminateTest, StaleTaskLeavesOtherProgramsAlone) {
    testprog::RunningProgram first(Program(), L"First");
    testprog::RunningProgram second(Program(), L"Second");
    ASSERT_TRUE(first.started() && second.started());
    auto mixed = NewTask({static_cast<long>(first.pid()), second.window(), nullptr, nullptr});
    EXPECT_EQ(S_OK, mixed->Terminate());
    Sleep(300);
    EXPECT_TRUE(IsWindow(second.window())) << "nothing was posted to it";
    EXPECT_TRUE(first.Running());
    EXPECT_TRUE(second.Running());

    // The first program's id, after it ended, with the second's window.
    TerminateProcess(first.process(), 0);
    first.WaitForExit(5000);
    auto ended = NewTask({static_cast<long>(first.pid()), second.window(), nullptr, nullptr});
    EXPECT_EQ(S_OK, ended->Terminate());
    Sleep(300);
    EXPECT_TRUE(second.Running());
    EXPECT_TRUE(IsWindow(second.window()));
}

TEST_F(TerminateTest, TaskWithoutWindowOrProcess) {
    testprog::RunningProgram program(Program(), L"Letter");
    ASSERT_TRUE(program.started());
    struct Row {
        const char* what;
        long pid;
        long window;
    } rows[] = {
        {"no window (a task by executable name)", static_cast<long>(program.pid()), 0},
        {"window -1", static_cast<long>(program.pid()), -1},
        {"process -1", -1, HandleValue(program.window())},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto task = NewTask({});
        task->put_PID(r.pid);
        task->put_WindowHandle(r.window);
        EXPECT_EQ(S_FALSE, task->Terminate());
    }
    EXPECT_TRUE(program.Running());
    EXPECT_TRUE(IsWindow(program.window()));
}

}  // namespace
