/*
 * Tests for the window framework. CProbeDialog appends one entry for each handler, override and
 * init callback that a message reaches, so the calls vector shows which path each message took.
 * Each test drives a modal dialog from the hook that FrameworkTest installs and TearDown clears.
 * The hook runs once the dialog is shown, and what it posts is then dispatched in order by
 * DoModal's own loop. Later tests subclass existing windows with CProbeWnd, read messages from
 * exceptions, and check how the app object's module handle follows LibraryMain attach and detach.
 */
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app.h"
#include "dialog.h"
#include "dialog_template.h"
#include "exception.h"
#include "framework_test_ids.h"
#include "modal_seam.h"

namespace {

// WM_APP + 1 lies in the application's range, so no system or control message shares the number;
// the map routes it to OnProbe.
constexpr UINT WM_PROBE = WM_APP + 1;

// A dialog whose handlers write down what reached them.
class CProbeDialog : public CDialog {
public:
    explicit CProbeDialog(UINT id = IDD_PROBE, CWnd* parent = nullptr) : CDialog(id, parent) {}

    // Tests compare the whole vector in order, so an extra, missing or reordered call fails them.
    std::vector<std::wstring> calls;
    // Called after "init" is recorded; a test can end the dialog here, before it is ever shown.
    std::function<void(CProbeDialog&)> onInit;
    // When set, every WM_CHAR that the modal loop pulls is taken here and never reaches the
    // control it was posted to.
    bool swallowKeys = false;

protected:
    BOOL OnInitDialog() override {
        // The base runs first, so the controls exist before onInit touches them.
        CDialog::OnInitDialog();
        calls.push_back(L"init");
        if (onInit) onInit(*this);
        // Returning TRUE from dialog initialisation lets the system put focus on the first
        // control.
        return TRUE;
    }
    void OnOK() override {
        calls.push_back(L"ok");
        // Recorded before the base ends the dialog with IDOK, so "ok" is the last entry.
        CDialog::OnOK();
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        if (swallowKeys && msg->message == WM_CHAR) {
            calls.push_back(L"swallowed");
            // TRUE tells the loop the message is handled, so it is neither translated nor
            // dispatched.
            return TRUE;
        }
        return CDialog::PreTranslateMessage(msg);
    }
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only messages the map did not take reach here, which is how a test shows a mapped
        // command skipped it.
        if (message == WM_HOTKEY) calls.push_back(L"default hotkey");
        return CDialog::DefWindowProc(message, wParam, lParam);
    }

    void OnAdd() { calls.push_back(L"add"); }
    // One handler serves the whole IDC_ROW_FIRST..IDC_ROW_LAST range and gets the id, e.g. a
    // posted 305 records "row 305".
    void OnRow(UINT id) { calls.push_back(L"row " + std::to_wstring(id)); }
    void OnNameChange() { calls.push_back(L"name changed"); }
    // The 77 stored in result becomes the return value of the WM_NOTIFY SendMessage.
    void OnNameClick(NMHDR* header, LRESULT* result) {
        calls.push_back(L"notify from " + std::to_wstring(header->idFrom));
        *result = 77;
    }
    // Answers wParam + lParam, e.g. 40 and 2 give 42. wParam 13 throws instead, to test how the
    // framework contains a handler's exception.
    LRESULT OnProbe(WPARAM wParam, LPARAM lParam) {
        if (wParam == 13) throw CException(L"probe failed");
        return static_cast<LRESULT>(wParam + lParam);
    }

    DECLARE_MESSAGE_MAP()
};

// Ids not found in this map fall through to CDialog's map.
BEGIN_MESSAGE_MAP(CProbeDialog, CDialog)
    ON_COMMAND(IDC_ADD, OnAdd)
    ON_COMMAND_RANGE(IDC_ROW_FIRST, IDC_ROW_LAST, OnRow)
    ON_CONTROL(EN_CHANGE, IDC_NAME, OnNameChange)
    ON_NOTIFY(NM_CLICK, IDC_NAME, OnNameClick)
    ON_MESSAGE(WM_PROBE, OnProbe)
END_MESSAGE_MAP()

// Installs the modal hook for one test and removes it afterwards.
class FrameworkTest : public testing::Test {
protected:
    // Clearing the hook keeps one test's callback from running for the dialogs of the next test.
    void TearDown() override { fw::SetModalDialogHook(nullptr); }
    void WhenShown(std::function<void(HWND)> hook) { fw::SetModalDialogHook(std::move(hook)); }
};

// Posted rather than sent, so the command waits in the queue and runs from the dialog's modal
// loop, after anything posted earlier.
void PostCommand(HWND dialog, UINT id) { PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

TEST_F(FrameworkTest, ResourceDialogRunsCommandsThroughItsMapUntilAPostedOk) {
    HWND seen = nullptr;
    WhenShown([&](HWND dialog) {
        seen = dialog;
        HWND add = GetDlgItem(dialog, IDC_ADD);
        // BM_CLICK makes the button send WM_COMMAND with IDC_ADD to its parent, as a mouse click
        // would.
        PostMessageW(add, BM_CLICK, 0, 0);
        PostMessageW(add, BM_CLICK, 0, 0);
        PostCommand(dialog, 305);
        PostCommand(dialog, IDOK);
    });
    CProbeDialog dialog;
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::wstring>{L"init", L"add", L"add", L"row 305", L"ok"}),
              dialog.calls);
    // seen kept the dialog's handle; once DoModal returns, the window must be destroyed and m_hWnd
    // cleared.
    EXPECT_FALSE(IsWindow(seen));
    EXPECT_EQ(nullptr, dialog.m_hWnd);
}

// The dialog comes from an in-memory template holding only an edit, not from the IDD_PROBE
// resource.
TEST_F(FrameworkTest, InMemoryTemplateAnswersMessagesAndNotifications) {
    testdlg::DialogTemplate tmpl(L"In memory", 120, 60);
    tmpl.Add(L"EDIT", IDC_NAME, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 5, 5, 100, 14);
    LRESULT probe = 0, notify = 0;
    wchar_t caption[32] = {};
    WhenShown([&](HWND dialog) {
        GetWindowTextW(dialog, caption, 32);
        probe = SendMessageW(dialog, WM_PROBE, 40, 2);
        // NMHDR fields in order: hwndFrom, idFrom, code. SendMessage is synchronous, so the stack
        // header stays valid for the handler.
        NMHDR header = {GetDlgItem(dialog, IDC_NAME), IDC_NAME, static_cast<UINT>(NM_CLICK)};
        notify = SendMessageW(dialog, WM_NOTIFY, IDC_NAME, reinterpret_cast<LPARAM>(&header));
        // A typed character changes the edit, which tells the dialog.
        SendMessageW(GetDlgItem(dialog, IDC_NAME), WM_CHAR, L'x', 1);
        PostMessageW(dialog, WM_CLOSE, 0, 0);  // the system's dialog handling makes it IDCANCEL
    });
    CProbeDialog dialog;
    // Must come before DoModal, so the dialog is built from the template.
    dialog.InitModalIndirect(tmpl.get());
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    EXPECT_STREQ(L"In memory", caption);
    EXPECT_EQ(42, probe);
    EXPECT_EQ(77, notify);
    EXPECT_EQ((std::vector<std::wstring>{L"init", L"notify from 202", L"name changed"}),
              dialog.calls);
}

// A handler that throws must fail only its own message: the first send returns 0, and the next is
// still served.
TEST_F(FrameworkTest, HandlerExceptionEndsOnlyThatMessage) {
    LRESULT failed = -1, next = -1;
    WhenShown([&](HWND dialog) {
        failed = SendMessageW(dialog, WM_PROBE, 13, 0);
        next = SendMessageW(dialog, WM_PROBE, 1, 1);
        PostCommand(dialog, IDCANCEL);
    });
    CProbeDialog dialog;
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    // 0 is what the framework answers for a message whose handler threw.
    EXPECT_EQ(0, failed);
    EXPECT_EQ(2, next);
}

TEST_F(FrameworkTest, PreTranslateAndDefWindowProcOverridesSeeTheirMessages) {
    WhenShown([&](HWND dialog) {
        HWND edit = GetDlgItem(dialog, IDC_NAME);
        PostMessageW(edit, WM_CHAR, L'q', 1);  // taken before dispatch
        // WM_HOTKEY has no map entry, so it reaches the DefWindowProc override, which records
        // "default hotkey".
        PostMessageW(dialog, WM_HOTKEY, 0, MAKELPARAM(0, VK_ESCAPE));
        PostCommand(dialog, IDC_ADD);  // handled by the map, so not seen by DefWindowProc
        PostCommand(dialog, IDOK);
    });
    CProbeDialog dialog;
    dialog.swallowKeys = true;
    EXPECT_EQ(IDOK, dialog.DoModal());
    EXPECT_EQ((std::vector<std::wstring>{L"init", L"swallowed", L"default hotkey", L"add", L"ok"}),
              dialog.calls);
}

// Opens a child dialog from a command, as the details dialogs open their sub-dialogs.
class COpenerDialog : public CProbeDialog {
public:
    // Runs from OnOpen during command dispatch, so a DoModal inside it nests within the opener's
    // running loop.
    std::function<void(COpenerDialog&)> open;

protected:
    void OnOpen() { open(*this); }
    DECLARE_MESSAGE_MAP()
};

// The derived map is searched before the base map, so IDC_ROW_LAST goes to OnOpen and not to
// OnRow.
BEGIN_MESSAGE_MAP(COpenerDialog, CProbeDialog)
    ON_COMMAND(IDC_ROW_LAST, OnOpen)  // found before the base class's row range
END_MESSAGE_MAP()

TEST_F(FrameworkTest, ParentIsDisabledWhileAChildDialogRuns) {
    // Order: the opener's hook posts IDC_ROW_LAST, OnOpen runs the child's nested DoModal, the
    // hook fires again for the child, and the child ends with IDOK.
    COpenerDialog opener;
    INT_PTR childResult = 0;
    BOOL enabledDuringChild = TRUE, enabledAfterChild = FALSE;
    opener.open = [&](COpenerDialog& self) {
        CProbeDialog child(IDD_PROBE, &self);
        childResult = child.DoModal();
        enabledAfterChild = IsWindowEnabled(self.m_hWnd);
        // Posted only after the nested loop has returned, so the opener ends with IDCANCEL once
        // the child is gone.
        self.PostMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, 0));
    };
    WhenShown([&](HWND dialog) {
        // The hook fires for every modal dialog; comparing against the opener's handle tells the
        // two calls apart.
        if (dialog == opener.m_hWnd) {
            PostCommand(dialog, IDC_ROW_LAST);
            return;
        }
        enabledDuringChild = IsWindowEnabled(opener.m_hWnd);
        PostCommand(dialog, IDOK);
    });
    EXPECT_EQ(IDCANCEL, opener.DoModal());
    EXPECT_EQ(IDOK, childResult);
    EXPECT_FALSE(enabledDuringChild);
    EXPECT_TRUE(enabledAfterChild);
    EXPECT_EQ(std::vector<std::wstring>{L"init"}, opener.calls);  // the range handler never ran
}

TEST_F(FrameworkTest, DialogsThatCannotRunReturnMinusOne) {
    bool hookCalled = false;
    WhenShown([&](HWND) { hookCalled = true; });
    // The test expects DoModal to return -1 for IDD_MISSING.
    CProbeDialog missing(IDD_MISSING);
    EXPECT_EQ(-1, missing.DoModal());

    // Ended in its initialisation: never shown, no loop, the result stands.
    CProbeDialog ended;
    // EndDialog inside initialisation makes DoModal return 55 without running a loop.
    ended.onInit = [](CProbeDialog& self) { self.EndDialog(55); };
    EXPECT_EQ(55, ended.DoModal());
    // Checked last, so it covers both dialogs: neither was ever shown.
    EXPECT_FALSE(hookCalled);
}

// A quit posted while the dialog runs ends it with -1, and WM_QUIT is put back with its code 3 for
// an outer loop to find.
TEST_F(FrameworkTest, QuitEndsTheDialogAndReachesTheOuterLoop) {
    WhenShown([](HWND) { PostQuitMessage(3); });
    CProbeDialog dialog;
    EXPECT_EQ(-1, dialog.DoModal());
    MSG msg;
    // The filter is limited to WM_QUIT, so only the re-posted quit can satisfy it.
    ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}

// Framework objects on windows they subclass: a plain window and a system control.
class CProbeWnd : public CWnd {
public:
    // The ids of WM_TIMER messages, in the order the map delivered them.
    std::vector<UINT> timers;
    int chars = 0;

protected:
    // The timer is killed at once, so it fires once and the test sees exactly {100}.
    LRESULT OnTimerMessage(WPARAM id, LPARAM) {
        timers.push_back(static_cast<UINT>(id));
        KillTimer(id);
        return 0;
    }
    LRESULT OnCharMessage(WPARAM wParam, LPARAM lParam) {
        ++chars;
        // Passing the character on lets the subclassed edit still insert it, which the "abc" check
        // relies on.
        return DefWindowProc(WM_CHAR, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CProbeWnd, CWnd)
    ON_MESSAGE(WM_TIMER, OnTimerMessage)
    ON_MESSAGE(WM_CHAR, OnCharMessage)
END_MESSAGE_MAP()

TEST(FrameworkWindow, SubclassedWindowGetsItsTimerThroughTheMap) {
    // A plain Win32 STATIC popup, with no framework object until SubclassWindow attaches one.
    HWND window = CreateWindowExW(0, L"STATIC", L"probe", WS_POPUP, 0, 0, 50, 50, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_TRUE(window);
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(window));
    EXPECT_EQ(window, wnd.m_hWnd);
    // After subclassing, FromHandlePermanent maps the handle back to this object.
    EXPECT_EQ(&wnd, CWnd::FromHandlePermanent(window));
    wnd.SetTimer(100, 10);
    // A 2-second limit ends the wait if the timer never arrives, so the test cannot hang.
    const DWORD until = GetTickCount() + 2000;
    MSG msg;
    while (wnd.timers.empty() && GetTickCount() < until) {
        // WM_TIMER comes from the queue, so it reaches the window procedure only through
        // DispatchMessage.
        if (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        else Sleep(1);
    }
    EXPECT_EQ(std::vector<UINT>{100}, wnd.timers);
    // Destroying through the framework also clears m_hWnd, as the last check shows.
    wnd.DestroyWindow();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(nullptr, wnd.m_hWnd);
}

TEST(FrameworkWindow, SubclassedEditPassesWhatItHandlesOnAndCanBeReleased) {
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_TRUE(edit);
    CProbeWnd wnd;
    ASSERT_TRUE(wnd.SubclassWindow(edit));
    SendMessageW(edit, WM_CHAR, L'a', 1);
    SendMessageW(edit, WM_CHAR, L'b', 1);
    // Unsubclassing returns the handle and detaches the object, so 'c' skips OnCharMessage and
    // chars stays 2.
    EXPECT_EQ(edit, wnd.UnsubclassWindow());
    SendMessageW(edit, WM_CHAR, L'c', 1);
    wchar_t text[8] = {};
    GetWindowTextW(edit, text, 8);
    EXPECT_STREQ(L"abc", text);
    EXPECT_EQ(2, wnd.chars);
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(edit));
    DestroyWindow(edit);
}

TEST(FrameworkException, FileExceptionNamesTheFileAndTruncatesIntoSmallBuffers) {
    const CFileException e(ERROR_ACCESS_DENIED, L"C:\\x.tgl");
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), e.m_lOsError);
    wchar_t big[256];
    ASSERT_TRUE(e.GetErrorMessage(big, 256));
    EXPECT_NE(nullptr, wcsstr(big, L"C:\\x.tgl")) << big;
    // No terminator in the fill: the result "File " proves a 6-slot buffer gets 5 characters plus
    // a terminator.
    wchar_t small[6] = {L'#', L'#', L'#', L'#', L'#', L'#'};
    e.GetErrorMessage(small, 6);
    EXPECT_STREQ(L"File ", small);
    // A plain CException carries no message, so GetErrorMessage reports FALSE.
    EXPECT_FALSE(CException().GetErrorMessage(big, 256));
}

TEST(FrameworkApp, ResourcesComeFromTheModule) {
    EXPECT_EQ(GetModuleHandleW(nullptr), fw::ModuleInstance());
    EXPECT_EQ(fw::ModuleInstance(), fw::ResourceInstance());
    HMODULE user32 = GetModuleHandleW(L"user32.dll");

    class CProbeApp : public CWinApp {
    public:
        int inits = 0, exits = 0;
        // The comma operator counts the call and then returns TRUE.
        BOOL InitInstance() override { return ++inits, TRUE; }
        int ExitInstance() override { return ++exits, 0; }
    };
    CProbeApp app;
    EXPECT_EQ(fw::ModuleInstance(), app.m_hInstance);
    // Attach rebinds the app's m_hInstance to the given module and runs InitInstance; detach runs
    // ExitInstance once.
    EXPECT_TRUE(fw::LibraryMain(user32, DLL_PROCESS_ATTACH));
    EXPECT_EQ(user32, app.m_hInstance);
    fw::LibraryMain(user32, DLL_PROCESS_DETACH);
    EXPECT_EQ(1, app.inits);
    EXPECT_EQ(1, app.exits);
}

}  // namespace
