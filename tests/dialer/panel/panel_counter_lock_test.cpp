// The panel's saves on the home screen's thread while another program holds the change
// counter's lock (its own save, or a paused or hung program): the host's event never waits for
// the lock, what it saves is stored, and "cfgid" moves on by one at a timer event once the lock
// is free, so that the dialer's other running panels read the change.
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "counter_lock.h"
#include "dialer_dialog_ids.h"
#include "dialer_panel_fixture.h"
#include "modal_seam.h"
#include "memory_dib.h"
#include "registry_sandbox.h"
#include "stored_list.h"

namespace {

// Well below the counter's wait, however loaded the machine.
constexpr DWORD kPromptMs = kChangeCounterWaitMs / 4;

class PanelCounterLockTest : public DialerPanelTest {
protected:
    void SetUp() override {
        DialerPanelTest::SetUp();
        SetDialerDialogHook({});  // the real dialogs
        SetOption(L"LanguageID", 1033);
        SetOption(L"cfgid", 20);
    }
    void TearDown() override {
        fw::SetModalDialogHook(nullptr);
        DialerPanelTest::TearDown();
    }
};

TEST_F(PanelCounterLockTest, ASaveOfAHostEventNeverWaitsForTheCounterAndIsCountedOnceItIsFree) {
    UseSite();
    MemoryDib dib(240, 150);
    struct Case {
        const char* what;
        std::function<void()> before;  // with the lock free
        // The host's event that saves; `start` is when the wait for the lock could begin.
        std::function<void(DWORD& start)> save;
        std::function<bool()> stored;
    } cases[] = {
        {"the first paint of an empty list stores Options", [] {},
         [&](DWORD&) { PaintInto(dib.dc(), FALSE); },
         [] { return StoredNames() == std::vector<std::wstring>{L"Options"}; }},
        {"the action's phone numbers dialog stores a typed number",
         [&] {
             StoreList({{7, L"Zed", L"", L""}});  // no number: the action opens the dialog
             RaiseStoredChangeCounter();
             Send(kHomeEventTimer);
         },
         [&](DWORD& start) {
             fw::SetModalDialogHook([&start](HWND dialog) {
                 SetDlgItemTextW(dialog, IDC_PHONES_PHONE, L"+1 555 0177");
                 start = GetTickCount();
                 PostMessageW(dialog, WM_COMMAND, IDOK, 0);
             });
             Send(kHomeEventAction);
             fw::SetModalDialogHook(nullptr);
         },
         [] {
             return testreg::ReadString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhone_0") ==
                    L"+1 555 0177";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        const DWORD counter = Option(L"cfgid");
        DWORD took = 0;
        {
            CounterLockHeld lock;
            ASSERT_TRUE(lock.held());
            DWORD start = GetTickCount();
            c.save(start);
            took = GetTickCount() - start;
            EXPECT_TRUE(c.stored());
            // Another panel of the dialer, running meanwhile, has nothing to read yet.
            grid_->Load();
            Send(kHomeEventTimer);
            EXPECT_EQ(counter, Option(L"cfgid"));
            EXPECT_EQ(0, grid_->ReloadIfChanged());
        }
        // Before: the event waited the counter's 2 s for the lock, and the change was never
        // counted.
        EXPECT_LT(took, kPromptMs);
        Send(kHomeEventTimer);
        EXPECT_EQ(counter + 1, Option(L"cfgid"));
        EXPECT_EQ(1, grid_->ReloadIfChanged());
        Send(kHomeEventTimer);
        EXPECT_EQ(counter + 1, Option(L"cfgid")) << "counted once";
        EXPECT_TRUE(TakeBoxes().empty()) << "nothing to tell: the change is counted";
    }
}

}  // namespace
