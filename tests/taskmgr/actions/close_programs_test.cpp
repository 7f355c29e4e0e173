// Closing programs from the open view, against stand-in programs with real windows: all of
// them from the system row, one, or all except one; hidden programs are left alone.
#include "paint_fixture.h"

#include "running_program.h"

namespace {

using testprog::RunningProgram;

bool EndsWithin(const RunningProgram& program, DWORD ms) {
    return program.WaitForExit(ms) != STILL_ACTIVE;
}

class ClosePrograms : public PaintTest {
protected:
    // A row for a running stand-in; its task's Terminate ends the process, as the services'
    // task object does after its wait.
    FakeProgramPtr Add(const RunningProgram& program, const wchar_t* name) {
        FakeProgramPtr p = MakeProgram(static_cast<LONG>(program.pid()),
                                       HandleToLong(program.window()), name, name);
        const HANDLE process = program.process();
        p->onTerminate = [process] {
            TerminateProcess(process, 1);
            return S_OK;
        };
        services_->programs.push_back(p);
        return p;
    }
    void Hide(const wchar_t* name) {
        testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManagerExcludeList",
                            name, 0);
    }
    // The left button of the open view, pressed and released.
    void PressLeftButton() {
        Paint(true);
        actions_.ClickDispatch(5, 5, 1);
    }
};

TEST_F(ClosePrograms, FromTheSystemRowEveryShownProgramIsAskedThenEnded) {
    RunningProgram polite(testprog::BesideTest(L"pword.exe"), L"Polite");
    RunningProgram stubborn(testprog::BesideTest(L"pword.exe"), L"-ignoreclose Stubborn");
    RunningProgram hidden(testprog::BesideTest(L"pnotes.exe"), L"Hidden");
    ASSERT_TRUE(polite.started() && stubborn.started() && hidden.started());
    FakeProgramPtr p = Add(polite, L"polite.exe");
    FakeProgramPtr s = Add(stubborn, L"stubborn.exe");
    FakeProgramPtr h = Add(hidden, L"hidden.exe");
    Hide(L"hidden.exe");
    Refresh();
    Paint(true);
    actions_.SelectedAction();
    // The polite program ends on its WM_CLOSE; the other one only when its task ends it.
    p->onTerminate = [&] {
        EXPECT_TRUE(EndsWithin(polite, 5000)) << "WM_CLOSE came first";
        return S_OK;
    };
    PressLeftButton();
    EXPECT_EQ(4, core_.pressState());
    EXPECT_FALSE(polite.Running());
    EXPECT_FALSE(stubborn.Running());
    EXPECT_EQ(1, p->terminated);
    EXPECT_EQ(1, s->terminated);
    EXPECT_TRUE(hidden.Running());
    EXPECT_EQ(0, h->terminated);
}

TEST_F(ClosePrograms, OneFromItsViewOrAllButOne) {
    RunningProgram first(testprog::BesideTest(L"pword.exe"), L"First");
    RunningProgram second(testprog::BesideTest(L"pword.exe"), L"Second");
    RunningProgram third(testprog::BesideTest(L"pword.exe"), L"Third");
    RunningProgram hidden(testprog::BesideTest(L"pnotes.exe"), L"Hidden");
    ASSERT_TRUE(first.started() && second.started() && third.started() && hidden.started());
    Add(first, L"first.exe");
    Add(second, L"second.exe");
    Add(third, L"third.exe");
    Add(hidden, L"hidden.exe");
    Hide(L"hidden.exe");
    Refresh();
    actions_.KeyDown(VK_RIGHT);
    Paint(true);
    actions_.SelectedAction();  // the first program's view
    PressLeftButton();
    EXPECT_TRUE(EndsWithin(first, 5000));
    EXPECT_TRUE(second.Running() && third.Running());

    services_->programs.erase(services_->programs.begin());
    services_->ProgramsChanged();
    Refresh();
    Select(2);  // the third program, from the grid
    Paint(true);
    actions_.SelectedAction();
    actions_.SelectedAction();  // close all except this
    PressLeftButton();
    EXPECT_EQ(9, core_.pressState());
    EXPECT_TRUE(EndsWithin(second, 5000));
    EXPECT_TRUE(third.Running());
    EXPECT_TRUE(hidden.Running());
}

TEST_F(ClosePrograms, AWindowThatNowBelongsToAnotherProgramIsNotClosed) {
    // The row's program closed its window and the handle went to another program's window.
    RunningProgram owner(testprog::BesideTest(L"pword.exe"), L"Owner");
    RunningProgram stranger(testprog::BesideTest(L"pnotes.exe"), L"Stranger");
    ASSERT_TRUE(owner.started() && stranger.started());
    FakeProgramPtr stale = MakeProgram(static_cast<LONG>(owner.pid()),
                                       HandleToLong(stranger.window()), L"owner.exe", L"Owner");
    services_->programs = {stale};
    Refresh();
    Paint(true);
    actions_.SelectedAction();
    PressLeftButton();
    EXPECT_EQ(1, stale->terminated);
    EXPECT_FALSE(EndsWithin(stranger, 1000)) << "no WM_CLOSE went to the stranger";
}

}  // namespace
