// HomeframeHome by mode: DoDetails opens the chooser or the about page unless the desktop's
// re-open guard finds it open, and DoDetailsEx hands the openers' requests over to Framerun.
#include "homeframe_home.h"

#include <string>
#include <vector>

#include "desktop_fixture.h"
#include "desktop_ids.h"
#include "dialog_failures.h"
#include "dialog_guard.h"
#include "owners/raii.h"
#include "error_info_text.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"

namespace {

// SetUp gives every test a new object; the ASSERT ends the test when creation fails.
class HomeframeHomeTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        ASSERT_EQ(S_OK, HomeframeHome::CreateInstance(__uuidof(IHomeframeHome), desktop_.put_void()));
    }

    // Runs DoDetails(mode); each dialog that opens is closed at once. What opened, in order:
    // "chooser" or "about".
    std::vector<std::string> Details(LONG mode) {
        // Starts at E_UNEXPECTED, so a DoDetails call that never runs shows up as a failure.
        HRESULT hr = E_UNEXPECTED;
        std::vector<std::string> opened;
        RunModal([&] {
            LONG ignored = 0;
            hr = desktop_->DoDetails(0, mode, &ignored);
        }, [&](HWND d) {
            // A dialog holding the IDC_CHOOSER_LANGUAGE control counts as the chooser and any
            // other as the about page. Each one is cancelled as soon as it shows.
            opened.push_back(GetDlgItem(d, IDC_CHOOSER_LANGUAGE) ? "chooser" : "about");
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(S_OK, hr);
        return opened;
    }

    HRESULT DetailsEx(LONG mode) {
        // Only the mode varies between calls. The two BSTRs are owned by raii::Bstr and released
        // when DetailsEx returns.
        raii::Bstr command(L"tilerun.exe"), parameters(L"whatever");
        LONG ignored = 0;
        return desktop_->DoDetailsEx(0, command.get(), parameters.get(), mode, &ignored);
    }

    raii::ComPtr<IHomeframeHome> desktop_;
};

TEST_F(HomeframeHomeTest, DetailsOpensTheChooserOrTheAboutPageByMode) {
    EXPECT_EQ(std::vector<std::string>{"chooser"}, Details(0));
    EXPECT_EQ(std::vector<std::string>{"about"}, Details(1000));
    // The about page keeps its own pair of guard values, cleared when it closed.
    EXPECT_EQ(0u, Value(kDesktopKey, L"DialogAboutLastHWnd"));

    // Modes other than 0 and 1000 open nothing, yet Details still checks that DoDetails returned
    // S_OK.
    for (LONG mode : {2L, 1001L, 1010L, -1L}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(Details(mode).empty());
    }
}

// A failure while a dialog opens is the request's failure: Framerun shows its words and ends
// with its code, rather than reporting success.
TEST_F(HomeframeHomeTest, DetailsThatFailSayWhy) {
    // Every failure is tried with both modes. The hook destroys the dialog and then raises the
    // failure, and DoDetails must return failure.hr and leave failure.text as its error info.
    for (const DialogFailure& failure : DialogFailures())
        for (LONG mode : {0L, 1000L}) {
            SCOPED_TRACE(testing::Message() << failure.what << ", mode " << mode);
            HRESULT hr = S_OK;
            RunModal([&] {
                LONG ignored = 0;
                hr = desktop_->DoDetails(0, mode, &ignored);
            }, [&](HWND d) {
                DestroyWindow(d);
                failure.raise();
            });
            EXPECT_EQ(failure.hr, hr);
            EXPECT_EQ(failure.text, TakeErrorInfoText());
        }
}

TEST_F(HomeframeHomeTest, GuardBringsAnOpenDialogForwardOnlyWhenFreshAndTitled) {
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    // Static because the capture-less tick-source lambda below must still read it.
    static DWORD now;
    now = 2000000;
    seams::SetTickSource([] { return now; });
    // Each case stamps one pair of guard values with `window`'s handle and a tick `stampAge` older
    // than `now`. The window is brought forward, so that no dialog opens, only for the matching
    // pair, an age under 5000 and the title "Movarin Desktop". With now at 2000000, a stamp of
    // 1995001 is 4999 ticks old and opens nothing, while 1995000 is 5000 old and opens a dialog.
    struct Case {
        const char* name;
        LONG mode;
        const wchar_t* hwndValue;
        const wchar_t* tickValue;
        DWORD stampAge;
        const wchar_t* title;
        bool opens;
    } cases[] = {
        {"chooser open", 0, L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", 4999,
         L"Movarin Desktop", false},
        {"chooser stale", 0, L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", 5000,
         L"Movarin Desktop", true},
        {"chooser retitled", 0, L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer", 10,
         L"Movarin Dialer", true},
        {"about open", 1000, L"DialogAboutLastHWnd", L"DialogAboutLastTimer", 0,
         L"Movarin Desktop", false},
        {"about stale", 1000, L"DialogAboutLastHWnd", L"DialogAboutLastTimer", 6000,
         L"Movarin Desktop", true},
        {"about untitled", 1000, L"DialogAboutLastHWnd", L"DialogAboutLastTimer", 10, L"", true},
        // The chooser's values say nothing about the about page.
        {"about, chooser's values", 1000, L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer",
         10, L"Movarin Desktop", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four values are zeroed first so that a previous case's stamp cannot decide this one.
        for (const wchar_t* name : {L"DialogDetailsLastHWnd", L"DialogDetailsLastTimer",
                                    L"DialogAboutLastHWnd", L"DialogAboutLastTimer"})
            testreg::WriteDword(HKEY_CURRENT_USER, kDesktopKey, name, 0);
        SetWindowTextW(window, c.title);
        // The handle is stored truncated to 32 bits, the width of the guard value.
        testreg::WriteDword(HKEY_CURRENT_USER, kDesktopKey, c.hwndValue, DWORD(HandleToLong(window)));
        testreg::WriteDword(HKEY_CURRENT_USER, kDesktopKey, c.tickValue, now - c.stampAge);
        // 0 dialogs means the guard found the open window; 1 means a new one opened.
        EXPECT_EQ(c.opens ? 1u : 0u, Details(c.mode).size());
    }
    DestroyWindow(window);
}

TEST_F(HomeframeHomeTest, DetailsExHandsAboutAndGlobalOverToFramerun) {
    // Without an error code every recorded start succeeds.
    RecordProgramStarts();
    struct Case {
        LONG mode;
        HRESULT result;
        const wchar_t* commandLine;  // null: nothing started
    } cases[] = {
        {1000, S_OK, L"\"C:\\Suite\\framerun.exe\" about"},
        {1010, S_OK, L"\"C:\\Suite\\framerun.exe\" options"},
        {0, S_FALSE, nullptr},
        {1001, S_FALSE, nullptr},
        {2, S_FALSE, nullptr},
    };
    // Modes 1000 and 1010 start framerun.exe from the dialer's install folder with the quoted path
    // and "about" or "options", and return S_OK. Every other mode starts nothing and returns
    // S_FALSE. `starts` is cleared for each case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        starts.clear();
        EXPECT_EQ(c.result, DetailsEx(c.mode));
        if (!c.commandLine) {
            EXPECT_TRUE(starts.empty());
            continue;
        }
        ASSERT_EQ(1u, starts.size());
        EXPECT_EQ(L"C:\\Suite\\framerun.exe", starts[0].path);
        EXPECT_EQ(c.commandLine, starts[0].commandLine);
    }
}

TEST_F(HomeframeHomeTest, DetailsExAnswersTakenEvenWhenFramerunIsMissing) {
    // Every start fails with ERROR_FILE_NOT_FOUND, whose code 2 appears in the box's text, and the
    // box is answered with IDOK.
    RecordProgramStarts(ERROR_FILE_NOT_FOUND);
    RecordMessageBoxes(IDOK);
    // The box has told the user; the opener must not open its own dialog on top.
    EXPECT_EQ(S_OK, DetailsEx(1000));
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Movarin Error", boxes[0].caption);
    EXPECT_EQ(L"Failed run C:\\Suite\\framerun.exe with error 2", boxes[0].text);
    EXPECT_EQ(UINT(MB_ICONHAND), boxes[0].type);
}

// A hand-over that fails says why: the opener that offered it shows the words.
TEST_F(HomeframeHomeTest, DetailsExThatFailsSaysWhy) {
    // A start that throws std::bad_alloc must come back as E_OUTOFMEMORY together with the error
    // info text.
    seams::SetProgramStartHook([](const wchar_t*, const wchar_t*, PROCESS_INFORMATION*) -> BOOL {
        throw std::bad_alloc();
    });
    EXPECT_EQ(E_OUTOFMEMORY, DetailsEx(1000));
    EXPECT_EQ(L"Framerun could not be started: not enough memory.", TakeErrorInfoText());
    // Cleared with an empty function before the test ends.
    seams::SetProgramStartHook({});
}

// The dispatch ids must be 3 and 4. Error info is supported for IHomeframeHome but not for
// IDispatch.
TEST_F(HomeframeHomeTest, AnswersItsDispatchInterfaceByTheTypeLibrary) {
    raii::ComPtr<IDispatch> dispatch;
    ASSERT_EQ(S_OK, desktop_.As(dispatch));
    struct Case {
        const wchar_t* name;
        DISPID id;
    } cases[] = {{L"DoDetails", 3}, {L"DoDetailsEx", 4}};
    for (const Case& c : cases) {
        LPOLESTR name = const_cast<LPOLESTR>(c.name);
        DISPID id = 0;
        EXPECT_EQ(S_OK, dispatch->GetIDsOfNames(IID_NULL, &name, 1, 0, &id));
        EXPECT_EQ(c.id, id);
    }
    raii::ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(S_OK, desktop_.As(errors));
    EXPECT_EQ(S_OK, errors->InterfaceSupportsErrorInfo(__uuidof(IHomeframeHome)));
    EXPECT_EQ(S_FALSE, errors->InterfaceSupportsErrorInfo(IID_IDispatch));
}

}  // namespace
