// Keys, taps and the action key over the selection and the press state, on a painted panel
// whose cells carry their hit rectangles.
#include "paint_fixture.h"

#include "test_hooks/test_seams.h"

namespace {

class KeysTapsTest : public PaintTest {
protected:
    // Three programs; the second is hidden, so the shown rows are 0, 1 and 3.
    void SetUp() override {
        PaintTest::SetUp();
        for (int i = 1; i <= 3; ++i)
            services_->programs.push_back(
                MakeProgram(i, 0x100 * i, L"p" + std::to_wstring(i) + L".exe", L"P"));
        testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManagerExcludeList",
                            L"p2.exe", 0);
        Refresh();
    }
    // A panel two cells wide: rows 0 and 1 on the first line, row 3 on the second.
    void PaintNarrow(bool focused = true) {
        dib_.Fill(kPanel);
        painter_.LayoutPaint(dib_.dc(), 0, 0, 2 * kStep + 30, kHeight, focused);
    }
};

TEST_F(KeysTapsTest, ArrowKeysInTheGrid) {
    struct Case {
        int selection;
        UINT key;
        HRESULT result;
        int after;
    } cases[] = {
        {0, VK_RIGHT, S_OK, 1},
        {1, VK_RIGHT, S_OK, 3},     // the hidden row is skipped
        {3, VK_RIGHT, S_OK, 0},     // right wraps round
        {0, VK_LEFT, S_OK, 0},      // left does not
        {3, VK_LEFT, S_OK, 1},
        {0, VK_DOWN, S_OK, 3},      // half a cell below the cell: the row under it
        {3, VK_UP, S_OK, 0},
        {1, VK_DOWN, S_FALSE, 1},   // nothing below
        {0, VK_UP, S_FALSE, 0},     // above the panel: the host moves the focus on
        {3, VK_DOWN, S_FALSE, 3},
        {1, VK_RETURN, S_FALSE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.selection << " key " << c.key);
        Select(c.selection);
        PaintNarrow();
        EXPECT_EQ(c.result, actions_.KeyDown(c.key));
        EXPECT_EQ(c.after, core_.selection());
        EXPECT_EQ(0, core_.pressState());
    }
}

TEST_F(KeysTapsTest, UpAndDownLeaveTheOpenViewAlone) {
    Select(1);
    PaintNarrow();
    actions_.SelectedAction();
    EXPECT_EQ(S_FALSE, actions_.KeyDown(VK_DOWN));
    EXPECT_EQ(S_FALSE, actions_.KeyDown(VK_UP));
    EXPECT_EQ(1, core_.pressState());
}

TEST_F(KeysTapsTest, TapsInTheGrid) {
    PaintNarrow();
    struct Case {
        const char* what;
        int x, y, action;
        HRESULT result;
        int selection, press;
    } cases[] = {
        {"pen down selects", kStep + 5, 5, 0, S_OK, 1, 0},
        {"pen up opens the view", kStep + 5, 5, 1, S_OK, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result, actions_.ClickDispatch(c.x, c.y, c.action));
        EXPECT_EQ(c.selection, core_.selection());
        EXPECT_EQ(c.press, core_.pressState());
    }
    PaintNarrow(false);  // back to the grid
    EXPECT_EQ(S_FALSE, actions_.ClickDispatch(kStep + 5, 2 * kCell + 5, 0)) << "no cell there";
    EXPECT_EQ(S_OK, actions_.ClickDispatch(5, kCell + 5, 0));
    EXPECT_EQ(3, core_.selection());

    // A row hidden after it was painted is not hit where it was, once the refresh has seen
    // the options saved.
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManagerExcludeList",
                        L"p3.exe", 0);
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager",
                        L"LastModifiedTime", 1);
    Refresh();
    EXPECT_EQ(S_FALSE, actions_.ClickDispatch(5, kCell + 5, 0));
}

TEST_F(KeysTapsTest, TheActionKeyAndTapsInTheOpenView) {
    Select(1);
    Paint(true);
    const int outside = 200;
    struct Step {
        const char* what;
        std::function<void()> act;
        int press;
    } steps[] = {
        {"the action key opens", [&] { actions_.SelectedAction(); }, 1},
        {"a tap beside the buttons: close all except this",
         [&] { actions_.ClickDispatch(outside, 5, 1); }, 6},
        {"again: back to the grid", [&] { actions_.ClickDispatch(outside, 5, 1); }, 0},
        {"the action key twice", [&] { actions_.SelectedAction(); actions_.SelectedAction(); }, 6},
        {"the action key a third time closes", [&] { actions_.SelectedAction(); }, 0},
        {"pen down on the right button holds it",
         [&] {
             actions_.SelectedAction();
             actions_.ClickDispatch(2 * kStep + 5, 5, 0);
         },
         3},
        {"pen down again does nothing but in state 1", [&] { actions_.ClickDispatch(5, 5, 0); }, 3},
        {"the next animation steps release it",
         [&] {
             while (core_.AnimationStep() && core_.pressState() == 3) {
             }
         },
         1},
        {"a tap beside the buttons and the action key close",
         [&] {
             actions_.ClickDispatch(outside, 5, 1);
             actions_.SelectedAction();
         },
         0},
        {"the system row opens",
         [&] {
             Select(0);
             actions_.SelectedAction();
         },
         1},
        {"and has no close-all-except mode", [&] { actions_.SelectedAction(); }, 0},
    };
    for (Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        Paint(true);
        EXPECT_EQ(s.press, core_.pressState());
    }
}

TEST_F(KeysTapsTest, ButtonsActOnTheSelectedRowAndSettle) {
    std::vector<std::wstring> started;
    seams::SetProgramStartHook([&](const wchar_t* path, const wchar_t*, PROCESS_INFORMATION*) {
        started.push_back(path);
        return TRUE;
    });
    Select(1);
    Paint(true);
    actions_.SelectedAction();
    Paint(true);
    // The right button brings the program forward; the left one closes it.
    EXPECT_EQ(S_OK, actions_.ClickDispatch(2 * kStep + 5, 5, 1));
    EXPECT_EQ(5, core_.pressState());
    EXPECT_EQ(1, services_->programs[0]->maximized);
    while (core_.AnimationStep()) {
    }
    EXPECT_EQ(0, core_.pressState());

    actions_.SelectedAction();
    Paint(true);
    EXPECT_EQ(S_OK, actions_.ClickDispatch(5, 5, 1));
    EXPECT_EQ(4, core_.pressState());
    EXPECT_EQ(1, services_->programs[0]->terminated);
    EXPECT_EQ(0, services_->programs[2]->terminated);

    // The system row's right button opens the options program.
    Select(0);
    Paint(true);
    actions_.SelectedAction();
    Paint(true);
    actions_.ClickDispatch(2 * kStep + 5, 5, 1);
    ASSERT_EQ(1u, started.size());
    EXPECT_NE(std::wstring::npos, started[0].find(L"Procrun.exe"));
    seams::SetProgramStartHook(nullptr);
}

}  // namespace
