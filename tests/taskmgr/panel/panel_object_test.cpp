// The task manager's panel object against a recording model and host environment: its
// interface map and registry rows, the host events, the refresh periods and the dialogs that
// DoDetails opens through the re-open guard.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "comkit/registration.h"
#include "device_state/device_section.h"
#include "device_state/device_state.h"
#include "dialog_failures.h"
#include "dialog_guard.h"
#include "error_info_text.h"
#include "htmlview.h"
#include "modal_seam.h"
#include "panel_fixture.h"
#include "platform_type.h"
#include "procboard_registration.h"
#include "registry_sandbox.h"
#include "settings_key.h"
#include "task_dialog_ids.h"

namespace {

// The task manager's settings key, deleted in each details test's SetUp so that every test there
// starts without stored settings from an earlier one.
constexpr wchar_t kTaskKey[] = L"Software\\Movarin\\TaskManager";

// The last field of each map entry marks whether the object is expected to answer that interface;
// IObjectWithSite and IPersist are listed with false to prove the map stops at the panel's own
// interfaces.
TEST_F(TaskPanelFixture, InterfaceMapAnswersThePanelInterfacesOnly) {
    raii::ComPtr<IUnknown> identity;
    ASSERT_EQ(S_OK, home->QueryInterface(IID_IUnknown, identity.put_void()));
    // COM identity: asking for IUnknown must give the very pointer that the object's IUnknown cast
    // gives, or two queries could not be told to reach the same object.
    EXPECT_EQ(static_cast<IUnknown*>(home.get()), identity.get());
    ExpectInterfaceMap({{L"IMovarinTaskManagerHome2", __uuidof(IMovarinTaskManagerHome2), true},
                        {L"IDispatch", IID_IDispatch, true},
                        {L"ISupportErrorInfo", IID_ISupportErrorInfo, true},
                        {L"IHomePlugin", __uuidof(IHomePlugin), true},
                        {L"IPersistStream", IID_IPersistStream, true},
                        {L"IObjectWithSite", IID_IObjectWithSite, false},
                        {L"IPersist", IID_IPersist, false}},
                       CLSID_MovarinTaskManagerHome);

    // The dispatch identifiers, CustomItemOptions last.
    const wchar_t* names[] = {L"Test",         L"DoDetails",        L"QueryRefresh",
                              L"GetTimerPeriod", L"UpdateFocus",    L"SetDesktopWindow",
                              L"DestroyWindow", L"OnMouseClick",    L"SetTodayColor",
                              L"Translate",    L"CustomItemOptions"};
    // The two arrays pair by position; no name takes identifier 2, so DoDetails is 3 and
    // CustomItemOptions, the last, is 12.
    const DISPID ids[] = {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    ExpectDispatchIds(names, ids);
    // A real out pointer is passed so that E_NOTIMPL, not a pointer check, is what the call
    // answers.
    LONG unused = 0;
    EXPECT_EQ(E_NOTIMPL, home->CustomItemOptions(0, 0, 0, 0, &unused));
    EXPECT_EQ(E_NOTIMPL, home->Test(0, nullptr));
    EXPECT_EQ(E_NOTIMPL, home->Translate(0, 0, 0, nullptr, nullptr));
}

// Rows are built for a made-up library path; keys and data are compared without regard to case,
// value names exactly.
TEST(TaskPanelRegistration, RowsNameTheClassItsProgIdsAndTheLibrary) {
    const std::wstring dll = L"C:\\Program Files\\Movarin\\Procboard.dll";
    const std::vector<comkit::RegistryRow> rows =
        comkit::RegistryRowsFor(TaskManagerHomeRegistration(), dll);
    // The class key that most expected rows share as their prefix.
    const std::wstring clsid = L"CLSID\\{74391859-3719-4398-B1A7-2DCB1A54C119}";
    const struct {
        std::wstring key, name, data;
    } expected[] = {
        {L"Procboard.MovarinTaskManagerHome.1", L"", L"MovarinTaskManagerHome Class"},
        {L"Procboard.MovarinTaskManagerHome.1\\CLSID", L"", L"{74391859-3719-4398-B1A7-2DCB1A54C119}"},
        {L"Procboard.MovarinTaskManagerHome\\CurVer", L"", L"Procboard.MovarinTaskManagerHome.1"},
        {clsid, L"", L"MovarinTaskManagerHome Class"},
        {clsid, L"AppID", L"{F112B273-A0AD-4240-9935-2C6FE728018A}"},
        {clsid + L"\\ProgID", L"", L"Procboard.MovarinTaskManagerHome.1"},
        {clsid + L"\\VersionIndependentProgID", L"", L"Procboard.MovarinTaskManagerHome"},
        {clsid + L"\\InprocServer32", L"", dll},
        {clsid + L"\\InprocServer32", L"ThreadingModel", L"Free"},
        {clsid + L"\\TypeLib", L"", L"{18E55BEA-CB27-4551-A599-2FEBBAFC1393}"},
        {L"AppID\\{F112B273-A0AD-4240-9935-2C6FE728018A}", L"", L"Procboard"},
        {L"AppID\\Procboard.DLL", L"AppID", L"{F112B273-A0AD-4240-9935-2C6FE728018A}"},
    };
    // Each expected row must be somewhere among the built rows and carry a value; their order is
    // not checked.
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key + L" " + e.name);
        const bool found = std::any_of(rows.begin(), rows.end(), [&](const comkit::RegistryRow& r) {
            return r.hasValue && _wcsicmp(r.key.c_str(), e.key.c_str()) == 0 && r.name == e.name &&
                   _wcsicmp(r.data.c_str(), e.data.c_str()) == 0;
        });
        EXPECT_TRUE(found);
    }
    // The Programmable key is matched by its key alone, whether or not it carries a value.
    const bool programmable = std::any_of(rows.begin(), rows.end(), [&](const comkit::RegistryRow& r) {
        return _wcsicmp(r.key.c_str(), (clsid + L"\\Programmable").c_str()) == 0;
    });
    EXPECT_TRUE(programmable);
}

// Before the first paint the panel asks for 500 ms; the first paint starts it, sets one 5000 ms
// timer and loads the battery settings once.
TEST_F(TaskPanelFixture, PeriodIs500UntilTheFirstStartThen5000Then1000Or10) {
    UseSite();
    EXPECT_EQ(500, Period());
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    PaintInto(dc.get(), FALSE);
    EXPECT_EQ(std::vector<DWORD>{5000}, site.timers);
    EXPECT_EQ(5000, Period());
    EXPECT_EQ(1u, model->Count(L"LoadBatterySettings"));
    // More paints before the first tick leave the first period as it is.
    site.Clear();
    PaintInto(dc.get(), TRUE);
    PaintInto(dc.get(), FALSE, kHomeEventPaintMoved);
    EXPECT_TRUE(site.timers.empty());
    EXPECT_EQ(5000, Period());

    // A tick answers 10 ms while a row animates or a refresh left its walk unfinished, 1000 ms
    // otherwise; the last case proves the period comes back down.
    struct Tick {
        const wchar_t* name;
        BOOL animating;
        BOOL unfinished;  // the refresh left its walk for the next
        DWORD period;
    } ticks[] = {{L"settled", FALSE, FALSE, 1000},
                 {L"a row animates", TRUE, FALSE, 10},
                 {L"a walk goes on", FALSE, TRUE, 10},
                 {L"settled again", FALSE, FALSE, 1000}};
    for (const Tick& t : ticks) {
        SCOPED_TRACE(t.name);
        site.Clear();
        model->animating = t.animating;
        model->refreshUnfinished = t.unfinished;
        // Each tick sets exactly one timer, and GetTimerPeriod then reports that same period.
        EXPECT_EQ(S_OK, Send(kHomeEventTimer));
        EXPECT_EQ(std::vector<DWORD>{t.period}, site.timers);
        EXPECT_EQ(static_cast<LONG>(t.period), Period());
    }
    // After the first tick a key, an action or a change of the focus brings the host back in
    // 10 ms, so that they animate at once; the next tick settles the period again. Other
    // events leave the period: a paint that a refresh asked for must not bring the next
    // refresh at once. Later paints do not start the panel again. The last paint before
    // these was unfocused.
    struct Event {
        const wchar_t* name;
        std::function<void()> send;
        // Whether the event should set one 10 ms timer. The cases depend on their order: the
        // focused paint is answered only because the paint before it was unfocused, and the repeat
        // is not because the focus is already held.
        bool answered;
    } events[] = {
        {L"key", [&] { Send(kHomeEventKey, VK_RIGHT, TRUE); }, true},
        {L"action", [&] { Send(kHomeEventAction); }, true},
        {L"invalidate", [&] { Send(kHomeEventInvalidate); }, false},
        {L"paint that gains the focus", [&] { PaintInto(dc.get(), TRUE); }, true},
        {L"paint, focused", [&] { PaintInto(dc.get(), TRUE); }, false},
        {L"paint after a move, focused", [&] { PaintInto(dc.get(), TRUE, kHomeEventPaintMoved); },
         false},
        {L"paint after a move that loses the focus",
         [&] { PaintInto(dc.get(), FALSE, kHomeEventPaintMoved); }, true},
        {L"paint, unfocused", [&] { PaintInto(dc.get(), FALSE); }, false},
        {L"unknown", [&] { Send(77); }, false},
    };
    // After each event a tick returns the period to 1000, so every case starts settled; an
    // unanswered event leaves Period at 1000.
    for (const Event& e : events) {
        SCOPED_TRACE(e.name);
        site.Clear();
        e.send();
        EXPECT_EQ(e.answered ? std::vector<DWORD>{10} : std::vector<DWORD>{}, site.timers);
        EXPECT_EQ(e.answered ? 10 : 1000, Period());
        site.Clear();
        Send(kHomeEventTimer);
        EXPECT_EQ(std::vector<DWORD>{1000}, site.timers);
    }
    // Still one load after all the paints and ticks: only the first start loads the battery
    // settings.
    EXPECT_EQ(1u, model->Count(L"LoadBatterySettings"));
    // Unlike GetHeight, GetTimerPeriod refuses a null out pointer.
    EXPECT_EQ(E_POINTER, home->GetTimerPeriod(0, nullptr));
}

// Load starts the panel just as the first paint does, with the same single 5000 ms timer.
TEST_F(TaskPanelFixture, StreamLoadStartsThePanelToo) {
    UseSite();
    raii::ComPtr<IStream> stream;
    ASSERT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, stream.put()));
    ASSERT_EQ(S_OK, persist->Save(stream.get(), FALSE));
    // Save leaves the stream at its end; without rewinding, Load would read from there.
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(S_OK, persist->Load(stream.get()));
    EXPECT_EQ(std::vector<DWORD>{5000}, site.timers);
    ULARGE_INTEGER size{};
    EXPECT_EQ(S_OK, persist->GetSizeMax(&size));
    // The size the object reports as the most its saved state can need.
    EXPECT_EQ(1000u, size.QuadPart);
}

// The model's answer to a key is passed back to the host; S_FALSE for VK_DOWN lets the host move
// the focus on. Repaints are invalidations without erasing, since the height does not change.
TEST_F(TaskPanelFixture, EventsReachTheModelAndRepaintWithoutHeightChange) {
    UseSite();
    struct Case {
        const wchar_t* name;
        DWORD code;
        DWORD data;
        HRESULT modelAnswer;
        HRESULT expected;
        const wchar_t* call;  // what the model is asked; null: nothing
        bool repaints;
    } cases[] = {
        {L"key used", kHomeEventKey, VK_RIGHT, S_OK, S_OK, L"KeyDown 39", true},
        // The host moves the focus to the next plug-in.
        {L"key not used", kHomeEventKey, VK_DOWN, S_FALSE, S_FALSE, L"KeyDown 40", true},
        {L"action", kHomeEventAction, 0, S_OK, S_OK, L"SelectedAction", true},
        {L"invalidate", kHomeEventInvalidate, 0, S_OK, S_OK, nullptr, true},
        {L"paint after a move", kHomeEventPaintMoved, 0, S_OK, S_OK, nullptr, false},
        {L"unknown", 77, 0, S_OK, S_OK, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls, key answer and site records are reset per case, so each expectation sees only
        // that case's event.
        model->calls.clear();
        model->keyResult = c.modelAnswer;
        site.Clear();
        EXPECT_EQ(c.expected, Send(c.code, c.data, TRUE));
        if (c.call)
            EXPECT_EQ(std::vector<std::wstring>{c.call}, model->calls);
        else
            EXPECT_TRUE(model->calls.empty());
        EXPECT_EQ(c.repaints ? std::vector<BOOL>{FALSE} : std::vector<BOOL>{}, site.invalidates);
    }
    // A failing task call inside an event is swallowed.
    model->failing = true;
    EXPECT_EQ(S_OK, Send(kHomeEventKey, VK_RIGHT, TRUE));
    EXPECT_EQ(S_OK, Send(kHomeEventTimer));
    EXPECT_EQ(E_POINTER, plugin->OnEvent(nullptr));
}

// The focused paint gets the site's highlight and focused text colour, the unfocused one the plain
// text colour; both get the full 240-pixel width and a font other than the context's own.
TEST_F(TaskPanelFixture, PaintHandsTheModelTheHostsColoursAndTheStyleFont) {
    UseSite();
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    const HGDIOBJ fontBefore = GetCurrentObject(dc.get(), OBJ_FONT);
    const COLORREF textBefore = GetTextColor(dc.get());
    PaintInto(dc.get(), TRUE);
    PaintInto(dc.get(), FALSE);
    ASSERT_EQ(2u, model->paints.size());
    EXPECT_EQ(RGB(40, 50, 60), model->paints[0].highlight);
    EXPECT_EQ(RGB(200, 201, 202), model->paints[0].textColor);
    EXPECT_TRUE(model->paints[0].focused);
    EXPECT_EQ(240, model->paints[0].rect.right);
    EXPECT_EQ(RGB(1, 2, 3), model->paints[1].textColor);
    EXPECT_FALSE(model->paints[1].focused);
    // The panel selects its style font for the model's paint and puts the previous font and text
    // colour back afterwards.
    EXPECT_NE(fontBefore, model->paints[0].font);
    // The context is given back as it came.
    EXPECT_EQ(fontBefore, GetCurrentObject(dc.get(), OBJ_FONT));
    EXPECT_EQ(textBefore, GetTextColor(dc.get()));
}

// A tick invalidates only when the refresh changed something or a row still animates; it asks for
// erasing only when the height moved from 32, as in 32 to 64 for a row more.
TEST_F(TaskPanelFixture, TimerRepaintsOnlyWhenSomethingChangedAndErasesWhenTheHeightDid) {
    UseSite();
    struct Case {
        const wchar_t* name;
        BOOL changed;
        int heightAfter;
        BOOL animating;
        std::vector<BOOL> invalidates;
    } cases[] = {
        {L"nothing changed", FALSE, -1, FALSE, {}},
        {L"rows changed, same height", TRUE, -1, FALSE, {FALSE}},
        {L"a row more", TRUE, 64, FALSE, {TRUE}},
        {L"still animating", FALSE, -1, TRUE, {FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a height of 32, so a height after the refresh other than 32 is a
        // change.
        model->height = 32;
        model->refreshChanged = c.changed;
        model->heightAfterRefresh = c.heightAfter;
        model->animating = c.animating;
        site.Clear();
        Send(kHomeEventTimer);
        EXPECT_EQ(c.invalidates, site.invalidates);
    }
}

// The panel's height is the model's: cell size times the number of grid lines.
TEST_F(TaskPanelFixture, HeightIsTheModelsTotalHeight) {
    model->height = 54;
    int height = 0;
    EXPECT_EQ(S_OK, plugin->GetHeight(&height));
    EXPECT_EQ(54, height);
    // A null pointer for the height is accepted with S_OK rather than refused.
    EXPECT_EQ(S_OK, plugin->GetHeight(nullptr));
    BOOL selectable = FALSE;
    EXPECT_EQ(S_OK, plugin->GetSelectability(&selectable));
    EXPECT_TRUE(selectable);
}

// Counts WM_TIMER messages in the window's user data, which starts at zero for a new window.
LRESULT CALLBACK CountTimers(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER) SetWindowLongPtrW(window, GWLP_USERDATA, GetWindowLongPtrW(window, GWLP_USERDATA) + 1);
    return DefWindowProcW(window, message, wParam, lParam);
}

// The Today item owns timer 100 of its window; without a site the panel leaves it alone and
// repaints through the window.
TEST_F(TaskPanelFixture, WithoutASiteTheItemWindowsTimerIsLeftToTheItem) {
    WNDCLASSW wc{};
    wc.lpfnWndProc = CountTimers;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TimerCountingItem";
    RegisterClassW(&wc);
    raii::UniqueWindow item(CreateWindowExW(0, L"TimerCountingItem", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                            240, 40, nullptr, nullptr, GetModuleHandleW(nullptr),
                                            nullptr));
    ASSERT_TRUE(item);
    // The window goes over as a LONG; the model receives it as its Alt+Tab window and registers
    // the switch hot key once.
    ASSERT_EQ(S_OK, home->SetDesktopWindow(HandleToLong(item.get())));
    EXPECT_EQ(item.get(), model->altTabWindow);
    EXPECT_EQ(1u, model->Count(L"RegisterSwitchHotKey"));

    // Timer 100 of the item's window, firing every 10 ms, stands for the item's own timer.
    SetTimer(item.get(), 100, 10, nullptr);
    raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
    PaintInto(dc.get(), FALSE);  // the first start: period 5000
    Send(kHomeEventTimer);       // period 1000
    EXPECT_EQ(1000, Period());
    // Clearing the update region first means an update region found after the invalidate event can
    // only come from the panel.
    ValidateRect(item.get(), nullptr);
    Send(kHomeEventInvalidate);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(item.get(), &update, FALSE)) << "repainted through the window";
    const DWORD start = GetTickCount();
    // Pumping messages for about 300 ms: a 10 ms timer fires around 30 times, while a timer reset
    // to the panel's 1000 ms period would fire at most once, so more than 5 separates the two with
    // room for a slow machine.
    while (GetTickCount() - start < 300) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
        Sleep(5);
    }
    // Still the item's 10 ms timer: the panel neither killed it nor set it to its period.
    EXPECT_GT(GetWindowLongPtrW(item.get(), GWLP_USERDATA), 5);

    // Destroying the panel's window unregisters the hot key that SetDesktopWindow registered.
    EXPECT_EQ(S_OK, home->DestroyWindow());
    EXPECT_EQ(1u, model->Count(L"UnregisterSwitchHotKey"));
}

// Clicks pass their coordinates and action to the model and its answer back to the host; the
// result is written as 0. Hot keys come as action 2 with the identifier in x and never repaint.
TEST_F(TaskPanelFixture, ClicksReachTheModelAndAHotKeyRepaintsNothing) {
    UseSite();
    struct Case {
        const wchar_t* name;
        LONG x, y, action;
        HRESULT modelAnswer;
        bool repaints;
    } cases[] = {
        {L"pen down", 12, 34, 0, S_OK, true},
        {L"pen up outside any cell", 300, 34, 1, S_FALSE, true},
        {L"the Alt+Tab hot key", 0xC000 + 193, 0, 2, S_OK, false},
        // An identifier that is not the stored "HotKey"'s: the model does not use it.
        {L"a foreign hot key", 0xC000 + 42, 0, 2, S_FALSE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        site.Clear();
        model->clicks.clear();
        model->clickResult = c.modelAnswer;
        // Started at 99 so that the write of 0 is seen.
        LONG result = 99;
        EXPECT_EQ(c.modelAnswer, home->OnMouseClick(c.x, c.y, c.action, &result));
        EXPECT_EQ(0, result);
        ASSERT_EQ(1u, model->clicks.size());
        EXPECT_EQ(c.x, model->clicks[0].x);
        EXPECT_EQ(c.action, model->clicks[0].action);
        EXPECT_EQ(c.repaints ? std::vector<BOOL>{FALSE} : std::vector<BOOL>{}, site.invalidates);
    }
    // Without a result pointer the call answers S_FALSE.
    EXPECT_EQ(S_FALSE, home->OnMouseClick(0, 0, 2, nullptr)) << "no result to write";
}

class TaskDetailsTest : public TaskPanelFixture {
protected:
    void SetUp() override {
        TaskPanelFixture::SetUp();
        testreg::DeleteTree(HKEY_CURRENT_USER, kTaskKey);
        // A Pocket PC: the options dialog asks nothing about the home screen.
        device::WriteString(L"PlatformType", L"PocketPC");
        // Caches are reset so that the platform type just written is the one read.
        platform_type_internal::ResetCaches();
    }
    void TearDown() override {
        // The hook captures the test's locals, so it is removed before they go out of scope and
        // before the next test opens a dialog.
        fw::SetModalDialogHook(nullptr);
        TaskPanelFixture::TearDown();
    }

    // Which of the task manager's dialogs `dialog` is.
    static std::wstring Kind(HWND dialog) {
        // The about dialog holds an HTML view and the options dialog the language control;
        // anything else counts as other.
        if (FindWindowExW(dialog, nullptr, DISPLAYCLASS, nullptr)) return L"about";
        if (GetDlgItem(dialog, IDC_TASK_LANGUAGE)) return L"options";
        return L"other";
    }
};

// Mode 1000 opens the about dialog, every other mode shown opens the options; the version text
// goes into the about page as it is, its line break included, before the page's own break.
TEST_F(TaskDetailsTest, ModesOpenTheOptionsOrTheAboutDialog) {
    model->version = L"3.1 beta\r\n";
    const struct {
        LONG type;
        const wchar_t* kind;
    } cases[] = {{0, L"options"}, {1, L"options"}, {1010, L"options"}, {1000, L"about"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<std::wstring> opened;
        std::wstring page;
        fw::SetModalDialogHook([&](HWND d) {
            opened.push_back(Kind(d));
            if (HWND view = FindWindowExW(d, nullptr, DISPLAYCLASS, nullptr))
                page = htmlview::ReceivedSource(view);
            // Posting IDOK ends the modal loop so that DoDetails returns to the test.
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(S_OK, home->DoDetails(0, c.type, 0));
        EXPECT_EQ(std::vector<std::wstring>{c.kind}, opened);
        if (c.type == 1000) {
            EXPECT_NE(std::wstring::npos, page.find(L"Movarin Resource Manager 3.1 beta\r\n<br>"));
        }
    }
}

// A failure while a dialog opens reaches the opener with its code and its reason in words.
TEST_F(TaskDetailsTest, DetailsThatFailSayWhy) {
    // Every known failure is raised in both modes after the dialog's window is destroyed;
    // DoDetails must return the failure's code and leave its text as error information.
    for (const DialogFailure& failure : DialogFailures())
        for (LONG type : {0L, 1000L}) {
            SCOPED_TRACE(testing::Message() << failure.what << ", mode " << type);
            fw::SetModalDialogHook([&](HWND d) {
                DestroyWindow(d);
                failure.raise();
            });
            EXPECT_EQ(failure.hr, home->DoDetails(0, type, 0));
            EXPECT_EQ(failure.text, TakeErrorInfoText());
        }
}

TEST_F(TaskDetailsTest, ASecondRequestWhileADialogIsOpenBringsItForward) {
    for (LONG type : {0L, 1000L}) {
        SCOPED_TRACE(type);
        int opened = 0;
        HRESULT second = E_FAIL;
        fw::SetModalDialogHook([&](HWND d) {
            ++opened;
            // A second request made while the first dialog is still open answers S_OK without
            // opening another, so the hook runs only once.
            if (opened == 1) second = home->DoDetails(0, type, 0);  // within 5 seconds
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(S_OK, home->DoDetails(0, type, 0));
        EXPECT_EQ(S_OK, second);
        EXPECT_EQ(1, opened);
        // Closed, the guard holds nothing and the next request opens a dialog.
        opened = 2;
        EXPECT_EQ(S_OK, home->DoDetails(0, type, 0));
        EXPECT_EQ(3, opened);
    }
}

// A guard stamped with a window whose title is not the dialog's does not block: the options dialog
// still opens once.
TEST_F(TaskDetailsTest, AStoredWindowWithAnotherTitleDoesNotCount) {
    raii::UniqueWindow other(CreateWindowExW(0, L"STATIC", L"Calculator", WS_POPUP, 0, 0, 10, 10,
                                             nullptr, nullptr, nullptr, nullptr));
    SettingsKey key(L"TaskManager", L"Movarin");
    StampDialogGuard(key, GuardedDialog::TaskManagerOptions, other.get());
    int opened = 0;
    fw::SetModalDialogHook([&](HWND d) {
        ++opened;
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(S_OK, home->DoDetails(0, 0, 0));
    EXPECT_EQ(1, opened);
}

}  // namespace

// The scheme's font size is in pixels of a 96-dpi screen: the status line ("23 of 64MB.80%.")
// grows with the phone's density as its cells and bars do.
TEST_F(TaskPanelFixture, TheStyleFontFollowsThePhonesDensity) {
    const device::Section display(L"Display");
    // The current density is kept and put back after the loop, deleted if it read as 0, so later
    // tests see the value they started with.
    const DWORD kept = display.ReadDword(L"Dpi", 0);
    for (DWORD dpi : {96u, 120u, 144u, 192u}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        display.WriteDword(L"Dpi", dpi);
        // Caches are reset so the new Dpi is read; a fresh panel is built each time, since its
        // font is chosen at that density.
        platform_type_internal::ResetCaches();
        auto owned = std::make_unique<RecordingModel>();
        model = owned.get();
        Adopt(new MovarinTaskManagerHome(std::move(owned)));
        UseSite();
        raii::UniqueMemDC dc(CreateCompatibleDC(nullptr));
        PaintInto(dc.get(), FALSE);
        ASSERT_FALSE(model->paints.empty());
        // The 14-pixel scheme size scaled from 96 dpi by MulDiv, which rounds: 144 dpi gives 14 ×
        // 144 / 96 = 21.
        EXPECT_EQ(MulDiv(14, int(dpi), 96), model->paints.back().fontHeight);
    }
    if (kept) display.WriteDword(L"Dpi", kept);
    else display.DeleteValue(L"Dpi");
    platform_type_internal::ResetCaches();
}
