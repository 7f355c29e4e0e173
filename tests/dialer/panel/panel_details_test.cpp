// DoDetails of the dialer's panel object: the dialogs by mode, the re-open guard, the contact
// chooser on an empty list, text messages by index, and what host events may do to the list
// while a dialog or the number menu uses it.
#include "device_state/device_section.h"
#include "dialog_failures.h"
#include "error_info_text.h"
#include "dialer_panel_fixture.h"
#include "memory_dib.h"
#include "number_menu.h"
#include "screen/phone_screen.h"
#include "registry_sandbox.h"
#include "stored_list.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"

namespace {

std::vector<std::wstring> Names(SpeedDialGrid& grid) {
    std::vector<std::wstring> names;
    for (int i = 0; i < grid.EntryCount(); ++i) names.push_back(grid.EntryAt(i)->GetName());
    return names;
}

using PanelDetailsTest = DialerPanelTest;

TEST_F(PanelDetailsTest, AnOpenDialogIsBroughtForwardInsteadOfASecondOne) {
    struct Case {
        const char* name;
        LONG mode;
        const wchar_t* hwndValue;  // the heartbeat left by an open dialog, or none
        const wchar_t* tickValue;
        const wchar_t* title;
        DWORD age;
        std::vector<DialerDialog> opened;
    } cases[] = {
        {"details open", 0, L"DialerOptionsLastHWnd", L"DialerOptionsLastTimer", L"Movarin Dialer",
         0, {}},
        {"details heartbeat too old", 0, L"DialerOptionsLastHWnd", L"DialerOptionsLastTimer",
         L"Movarin Dialer", 6000, {DialerDialog::Details}},
        {"another window under the handle", 0, L"DialerOptionsLastHWnd",
         L"DialerOptionsLastTimer", L"Notes", 0, {DialerDialog::Details}},
        {"about open", 1000, L"DialerAboutLastHWnd", L"DialerAboutLastTimer", L"Movarin Dialer",
         0, {}},
        {"the about page's heartbeat does not hold the details", 0, L"DialerAboutLastHWnd",
         L"DialerAboutLastTimer", L"Movarin Dialer", 0, {DialerDialog::Details}},
        {"the desktop's chooser mode shows the about page", 1010, nullptr, nullptr, nullptr, 0,
         {DialerDialog::About}},
        {"any other mode too", 7, nullptr, nullptr, nullptr, 0, {DialerDialog::About}},
    };
    StoreList(NumberedContacts(2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const wchar_t* value : {L"DialerOptionsLastHWnd", L"DialerOptionsLastTimer",
                                     L"DialerAboutLastHWnd", L"DialerAboutLastTimer"})
            SetOption(value, 0);
        raii::UniqueWindow open;
        if (c.hwndValue) {
            open.reset(CreateWindowExW(0, L"STATIC", c.title, WS_POPUP, 0, 0, 100, 100, nullptr,
                                       nullptr, nullptr, nullptr));
            ASSERT_TRUE(open);
            EnableWindow(open.get(), FALSE);
            SetOption(c.hwndValue, DWORD(HandleToLong(open.get())));
            SetOption(c.tickValue, seams::TickCount() - c.age);
        }
        dialogs.clear();
        EXPECT_EQ(S_OK, home->DoDetails(0, c.mode, 0));
        EXPECT_EQ(c.opened, dialogs);
        if (c.opened.empty()) {
            EXPECT_TRUE(IsWindowEnabled(open.get()));
        }
    }
}

TEST_F(PanelDetailsTest, AnEmptyListAsksForAContactBeforeTheDetails) {
    struct Case {
        const char* name;
        std::vector<StoredEntry> stored;
        HRESULT chooser;
        int chooserCalls;
        std::vector<std::wstring> inDialog;
    } cases[] = {
        {"chosen", {}, S_OK, 1, {L"Options", L"Ann Lee"}},
        {"cancelled: the details all the same", {}, HRESULT_FROM_WIN32(ERROR_CANCELLED), 1,
         {L"Options"}},
        {"a list with a contact", {{4, L"Bo", L"+1 555 0104", L""}}, S_OK, 0, {L"Bo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreList(c.stored);
        int calls = 0;
        SetChooseContactHook([&](CHOOSECONTACT* record) {
            ++calls;
            EXPECT_TRUE(dialogs.empty()) << "the chooser comes first";
            if (c.chooser != S_OK) return c.chooser;
            record->oidContactID = 9;
            record->bstrContactName = SysAllocString(L"Ann Lee");
            record->bstrPropertyValueSelected = SysAllocString(L"+1 555 0109");
            return S_OK;
        });
        std::vector<std::wstring> seen;
        dialogs.clear();
        SetDialerDialogHook([&](DialerDialog dialog, SpeedDialGrid& grid, ContactEntry* entry) {
            dialogs.push_back(dialog);
            EXPECT_EQ(nullptr, entry);
            seen = Names(grid);
            return 0;
        });
        EXPECT_EQ(S_OK, home->DoDetails(0, 0, 0));
        EXPECT_EQ(c.chooserCalls, calls);
        EXPECT_EQ(std::vector<DialerDialog>{DialerDialog::Details}, dialogs);
        EXPECT_EQ(c.inDialog, seen);
    }
}

// A failure while a dialog opens reaches the opener with its code and its reason in words.
TEST_F(PanelDetailsTest, DetailsThatFailSayWhy) {
    StoreList({{1, L"Ann", L"+1 555 0001", L"+44 7700 900001"}});
    for (const DialogFailure& failure : DialogFailures())
        for (LONG mode : {0L, 1000L}) {
            SCOPED_TRACE(testing::Message() << failure.what << ", mode " << mode);
            SetDialerDialogHook([&](DialerDialog, SpeedDialGrid&, ContactEntry*) -> int {
                failure.raise();
                return 0;
            });
            EXPECT_EQ(failure.hr, home->DoDetails(0, mode, 0));
            EXPECT_EQ(failure.text, TakeErrorInfoText());
        }
}

// A number that could add arguments of its own to the messaging program starts nothing, and
// the user is told why. Before: a double quote or an angle bracket was refused silently.
TEST_F(PanelDetailsTest, ATextMessageGoesOnlyToAnEntryOfTheList) {
    StoreList({{1, L"Ann", L"+1 555 0001", L"+44 7700 900001"},
               {2, L"Bo", L"+1 555 0002", L"+44 7700 900002"},
               {3, L"Cy", L"+1 555 0003", L""},
               {4, L"Di", L"+1 555 0004", L"123\" -attach \"x"},
               {5, L"Ed", L"+1 555 0005", L"123> -x <1"},
               {6, L"Flo", L"+1 555 0006", L"12\t3"}});
    const std::wstring quote = L"The number holds a double quote or an angle bracket";
    const std::wstring control = L"The number holds a control character";
    struct Case {
        LONG index;
        std::vector<std::wstring> arguments;
        std::wstring told;  // the start of the message box's text; empty: none
    } cases[] = {
        {1, {L"-service \"SMS\" -to \"Bo <+44 7700 900002>\""}, L""},
        {8, {}, L""},
        {-1, {}, L""},
        {6, {}, L""},  // one past the last
        {2, {}, L""},  // no SMS number: nothing to send to
        {3, {}, quote},
        {4, {}, quote},
        {5, {}, control},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        TakeStarts();
        TakeBoxes();
        EXPECT_EQ(S_OK, home->DoDetails(c.index, 2, 0));
        std::vector<std::wstring> arguments;
        for (const Start& start : TakeStarts()) arguments.push_back(start.arguments);
        EXPECT_EQ(c.arguments, arguments);
        EXPECT_TRUE(dialogs.empty());
        const std::vector<std::wstring> boxes = TakeBoxes();
        if (c.told.empty()) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(1u, boxes.size());
            EXPECT_EQ(0u, boxes[0].find(c.told)) << boxes[0];
        }
    }
    // Every mode reads the list again first.
    StoreList(NumberedContacts(1));
    home->DoDetails(4, 2, 0);
    EXPECT_EQ(std::vector<std::wstring>{L"Contact 1"}, Names(Grid()));
}

TEST_F(PanelDetailsTest, HostTicksDuringADialogLeaveTheListInUseAlone) {
    UseSite();
    StoreList(NumberedContacts(3));
    MemoryDib dib(240, 150);
    PaintInto(dib.dc(), FALSE);

    int entriesDuring = 0;
    bool sameEntry = false;
    std::vector<BOOL> repaints;
    SetDialerDialogHook([&](DialerDialog, SpeedDialGrid& grid, ContactEntry*) {
        ContactEntry* shown = grid.EntryAt(2);
        // Another process saves while the dialog is open, and the host's timer keeps coming
        // through the dialog's message loop.
        StoreList({{7, L"Zed", L"+1 555 0007", L""}});
        RaiseStoredChangeCounter();
        site.Clear();
        Send(kHomeEventTimer);
        Send(kHomeEventTimer);
        repaints = site.invalidates;
        entriesDuring = grid.EntryCount();
        sameEntry = grid.EntryAt(2) == shown && shown->GetName() == L"Contact 3";
        return 0;
    });
    EXPECT_EQ(S_OK, home->DoDetails(0, 0, 0));
    // Before: the tick loaded the list again and deleted the entries the dialog showed.
    EXPECT_EQ(3, entriesDuring);
    EXPECT_TRUE(sameEntry);
    EXPECT_EQ(2u, repaints.size());  // the panel only repaints

    // The first tick after the dialog loads what the other process saved.
    Send(kHomeEventTimer);
    EXPECT_EQ(std::vector<std::wstring>{L"Zed"}, Names(Grid()));
}

TEST_F(PanelDetailsTest, AReloadClosesTheNumberMenuBeforeItsEntryGoes) {
    // The Today item's window, which the number menu opens in.
    raii::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"Today item", WS_POPUP | WS_VISIBLE,
                                              0, 0, 240, 150, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    ASSERT_EQ(S_OK, home->SetDesktopWindow(HandleToLong(window.get())));
    // Two numbers and no call number: the action opens the number menu.
    StoreList({{5, L"Multi", L"", L""}});
    SetOption(L"Lines", 1);
    testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhoneMobile_0", L"+1 555 0105");
    testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhoneWork_0", L"+1 555 0205");
    MemoryDib dib(240, 150);
    PaintInto(dib.dc(), FALSE);

    Send(kHomeEventAction);
    ASSERT_EQ(Grid().EntryAt(0), Grid().NumberMenu().Entry());
    HWND menu = Grid().NumberMenu().GetSafeHwnd();
    ASSERT_TRUE(IsWindow(menu));

    RaiseStoredChangeCounter();
    Send(kHomeEventTimer);
    // Before: the menu stayed open on the entry the reload had deleted.
    EXPECT_EQ(nullptr, Grid().NumberMenu().Entry());
    EXPECT_EQ(CWndMultiCall::kClosed, Grid().NumberMenu().Phase());
    EXPECT_FALSE(IsWindow(menu));
    EXPECT_EQ(std::vector<std::wstring>{L"Multi"}, Names(Grid()));
    home->DestroyWindow();
}

TEST_F(PanelDetailsTest, AChoiceInTheNumberMenuKeepsItsEntryThroughTheHostsTicks) {
    raii::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"Today item", WS_POPUP | WS_VISIBLE,
                                              0, 0, 240, 150, nullptr, nullptr, nullptr, nullptr));
    ASSERT_TRUE(window);
    ASSERT_EQ(S_OK, home->SetDesktopWindow(HandleToLong(window.get())));
    // A service code first: without the radio layer its failure is shown in a message box.
    device::Section ril(L"Ril");
    ril.WriteDword(L"Present", 0);
    StoreList({{5, L"Multi", L"", L""}});
    SetOption(L"Lines", 1);
    testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhoneMobile_0", L"*100#");
    testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhoneWork_0", L"+1 555 0205");
    MemoryDib dib(240, 150);
    PaintInto(dib.dc(), FALSE);
    Send(kHomeEventAction);
    CWndMultiCall& menu = Grid().NumberMenu();
    ContactEntry* chosen = menu.Entry();
    ASSERT_NE(nullptr, chosen);
    for (int step = 0; step < 12; ++step)
        SendMessageW(menu.GetSafeHwnd(), WM_TIMER, CWndMultiCall::kTimerId, 0);
    const RECT& open = menu.FinalRect();
    const int firstRowMiddle = (open.bottom - open.top) / 6;

    int entriesDuring = 0;
    bool sameEntry = false;
    std::wstring box;
    seams::SetMessageBoxHook([&](HWND, const wchar_t* text, const wchar_t*, UINT) {
        // Another process saves while the box is up, and the host's timer keeps coming.
        StoreList({{7, L"Zed", L"+1 555 0007", L""}});
        RaiseStoredChangeCounter();
        Send(kHomeEventTimer);
        entriesDuring = Grid().EntryCount();
        sameEntry = Grid().EntryAt(0) == chosen && chosen->GetName() == L"Multi";
        box = text ? text : L"";
        return IDOK;
    });
    SendMessageW(menu.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, firstRowMiddle));
    SendMessageW(menu.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(10, firstRowMiddle));
    EXPECT_EQ(L"ril.dll not found", box);
    // Before: the tick loaded the list again under the running choice.
    EXPECT_EQ(1, entriesDuring);
    EXPECT_TRUE(sameEntry);

    Send(kHomeEventTimer);
    EXPECT_EQ(std::vector<std::wstring>{L"Zed"}, Names(Grid()));
    home->DestroyWindow();
    ril.DeleteValue(L"Present");
}

// A number holding a control character (pasted or synced in) is neither dialled, sent to the
// radio layer as a service code nor put on the messaging program's command line, whether the
// panel's action calls it, a row of the number menu does, or the action sends it a text
// message: nothing starts and the person is told.
TEST_F(PanelDetailsTest, ANumberWithAControlCharacterIsRefusedAndTold) {
    raii::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"Today item", WS_POPUP | WS_VISIBLE,
                                              0, 0, 240, 150, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(S_OK, home->SetDesktopWindow(HandleToLong(window.get())));
    device::Section phone(L"Phone"), ril(L"Ril");
    const struct {
        const char* what;
        const wchar_t* number;
    } numbers[] = {
        {"tab", L"+44\t20 7946 0000"},
        {"two service codes on two lines", L"*100#\r\n*200#"},
        {"line feed", L"0161 496\n0000"},
        {"DEL", L"0161 496\x7f" L"0000"},
        {"0x01", L"\x01" L"0161 496 0000"},
        {"service code ending in a tab", L"#31#\t"},
    };
    const std::wstring refusedCall =
        L"The number holds a control character and can not be dialled.|Movarin Dialer";
    const std::wstring refusedMessage = L"The number holds a control character: no text message "
                                        L"can be sent to it.|Movarin Dialer";
    enum Path { kCall, kMenu, kTextMessage };
    const struct {
        Path path;
        const char* what;
    } paths[] = {{kCall, "action"}, {kMenu, "number menu"}, {kTextMessage, "text message"}};
    for (const auto& way : paths) {
        for (const auto& row : numbers) {
            SCOPED_TRACE(std::string(row.what) + ", " + way.what);
            phone.Clear();
            ril.Clear();
            TakeStarts();
            // The action calls the one number, sends the one text-message number a message,
            // or opens the menu of two numbers.
            StoreList({{5, L"Ann", way.path == kCall ? row.number : L"",
                        way.path == kTextMessage ? row.number : L""}});
            SetOption(L"Lines", 1);
            DeleteOption(L"ContactPhoneMobile_0");
            DeleteOption(L"ContactPhoneWork_0");
            if (way.path == kMenu) {
                testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhoneMobile_0",
                                     row.number);
                testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, L"ContactPhoneWork_0",
                                     L"+1 555 0205");
            }
            RaiseStoredChangeCounter();  // as another process's save: the next tick loads it
            Send(kHomeEventTimer);
            MemoryDib dib(240, 150);
            PaintInto(dib.dc(), FALSE);
            Send(kHomeEventAction);
            if (way.path == kMenu) {
                CWndMultiCall& menu = Grid().NumberMenu();
                ASSERT_NE(nullptr, menu.Entry());
                for (int step = 0; step < 12; ++step)
                    SendMessageW(menu.GetSafeHwnd(), WM_TIMER, CWndMultiCall::kTimerId, 0);
                const RECT& open = menu.FinalRect();
                const int firstRowMiddle = (open.bottom - open.top) / 6;
                SendMessageW(menu.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON,
                             MAKELPARAM(10, firstRowMiddle));
                SendMessageW(menu.GetSafeHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(10, firstRowMiddle));
            }
            EXPECT_TRUE(phone.ReadLog(L"Calls").empty()) << "dialled";
            EXPECT_TRUE(ril.ReadLog(L"Sent").empty()) << "sent as a service code";
            EXPECT_TRUE(TakeStarts().empty()) << "the messaging program started";
            // Before: a text message was refused without a word.
            EXPECT_EQ(std::vector<std::wstring>{way.path == kTextMessage ? refusedMessage
                                                                         : refusedCall},
                      TakeBoxes());
        }
    }
    home->DestroyWindow();
}

// The number menu of a cell opens whole on the phone's screen, wherever that screen lies on
// the desktop that runs the stand-ins (outside a stand-in screen, in the middle of it): its
// numbers and "Cancel" all show.
TEST_F(PanelDetailsTest, TheNumberMenuOpensWhollyOnThePhonesScreen) {
    const RECT phone = PhoneScreenRect();
    const struct {
        const char* what;
        int panelTop;  // on the phone's screen
        DWORD align;   // row 1's: 2 the cell at the left, 3 at the right
    } places[] = {
        {"a cell at the top, left half", 0, 2},
        {"a cell at the top, right half", 0, 3},
        {"a cell at the bottom, left half", 320 - 52, 2},
    };
    // Four numbers and no call number: the action opens the menu, five rows of 48 pixels.
    StoreList({{5, L"Multi", L"", L""}});
    for (const wchar_t* number : {L"ContactPhoneMobile_0", L"ContactPhoneWork_0",
                                  L"ContactPhoneHome_0", L"ContactPhoneCar_0"})
        testreg::WriteString(HKEY_CURRENT_USER, kSettingsPath, number, L"+1 555 0100");
    SetOption(L"Lines", 1);
    SetRows(1, 48);
    for (const auto& place : places) {
        SCOPED_TRACE(place.what);
        SetOption(L"row1-Align", place.align);
        RaiseStoredChangeCounter();
        raii::UniqueWindow window(CreateWindowExW(0, L"STATIC", L"Today item",
                                                  WS_POPUP | WS_VISIBLE, phone.left,
                                                  phone.top + place.panelTop, 240, 52, nullptr,
                                                  nullptr, nullptr, nullptr));
        ASSERT_EQ(S_OK, home->SetDesktopWindow(HandleToLong(window.get())));
        Send(kHomeEventTimer);
        MemoryDib dib(240, 52);
        PaintInto(dib.dc(), FALSE, RECT{0, 0, 240, 52});
        Send(kHomeEventAction);
        CWndMultiCall& menu = Grid().NumberMenu();
        ASSERT_NE(nullptr, menu.Entry());
        for (int step = 0; step < 12 && menu.Phase() != CWndMultiCall::kOpen; ++step)
            SendMessageW(menu.GetSafeHwnd(), WM_TIMER, CWndMultiCall::kTimerId, 0);
        ASSERT_EQ(CWndMultiCall::kOpen, menu.Phase());
        RECT open = {};
        GetWindowRect(menu.GetSafeHwnd(), &open);
        EXPECT_EQ(5 * 48, open.bottom - open.top);
        // Before: placed against the desktop, the menu began far above the phone's screen.
        EXPECT_LE(phone.left, open.left);
        EXPECT_LE(phone.top, open.top);
        EXPECT_GE(phone.right, open.right);
        EXPECT_GE(phone.bottom, open.bottom);
        menu.Close();
        home->DestroyWindow();
    }
}

}  // namespace
