// The panel chooser driven as a person would: what it shows, the openers its buttons start,
// what OK leaves in the desktop's and the panels' keys, and how a panel button is painted.
#include "options_dialog.h"

#include <commctrl.h>

#include <string>
#include <vector>

#include "ce_calls/ce_system.h"
#include "change_counter.h"
#include "child_process.h"
#include "chooser_layout.h"
#include "desktop_fixture.h"
#include "desktop_ids.h"
#include "dialog_controls.h"
#include "dialog_snapshot.h"
#include "homeframe_home.h"
#include "memory_dib.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "shown_text.h"
#include "translation.h"

namespace {

std::wstring SoftKeyText(HWND dialog, UINT command) {
    HWND bar = MenuBarOf(dialog);
    wchar_t text[64] = {};
    TBBUTTONINFOW info = {sizeof(info), TBIF_TEXT};
    info.pszText = text;
    info.cchText = 64;
    if (!bar || SendMessageW(bar, TB_GETBUTTONINFOW, command, reinterpret_cast<LPARAM>(&info)) < 0)
        return L"<no soft key>";
    return text;
}

std::vector<std::wstring> ListEntries(HWND dialog, int id) {
    std::vector<std::wstring> entries;
    const LRESULT count = SendDlgItemMessageW(dialog, id, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[64] = {};
        SendDlgItemMessageW(dialog, id, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

class ChooserTest : public DesktopTest {
protected:
    // Opens the chooser and runs `whileOpen` in it; the dialog must be ended there.
    INT_PTR Run(std::function<void(HWND)> whileOpen) {
        INT_PTR result = 0;
        RunModal([&] {
            OptionsDialog chooser(nullptr);
            result = chooser.DoModal();
        }, std::move(whileOpen));
        return result;
    }
    // Opens the chooser as Framerun does, through the desktop object's DoDetails.
    HRESULT Details(std::function<void(HWND)> whileOpen) {
        raii::ComPtr<IHomeframeHome> desktop;
        HRESULT hr = HomeframeHome::CreateInstance(__uuidof(IHomeframeHome), desktop.put_void());
        if (FAILED(hr)) return hr;
        RunModal([&] {
            LONG ignored = 0;
            hr = desktop->DoDetails(0, 0, &ignored);
        }, std::move(whileOpen));
        return hr;
    }
    static void SelectLanguage(HWND dialog, int index) {
        SendDlgItemMessageW(dialog, IDC_CHOOSER_LANGUAGE, LB_SETCURSEL, index, 0);
    }
};

TEST_F(ChooserTest, OpensWithTheLanguagesAndKeepsItsGuardFreshWhileOpen) {
    testreg::WriteDword(HKEY_CURRENT_USER, kDesktopKey, L"LanguageID", 1036);
    ClearCachedLanguage();
    HWND seen = nullptr;
    DWORD stampedWindow = 0, firstStamp = 0, laterStamp = 0;
    Run([&](HWND d) {
        seen = d;
        EXPECT_EQ(L"Movarin Desktop", TextOf(d));
        EXPECT_EQ((std::vector<std::wstring>{L"English", L"Russian", L"French", L"Chinese",
                                             L"German", L"Italian", L"Portuguese", L"Japanese",
                                             L"Spanish", L"Greek", L"Korean"}),
                  ListEntries(d, IDC_CHOOSER_LANGUAGE));
        // The desktop's own language is the one selected.
        EXPECT_EQ(1036, SendDlgItemMessageW(d, IDC_CHOOSER_LANGUAGE, LB_GETITEMDATA,
                                            SendDlgItemMessageW(d, IDC_CHOOSER_LANGUAGE,
                                                                LB_GETCURSEL, 0, 0),
                                            0));
        EXPECT_EQ(L"Options", TextOf(GetDlgItem(d, IDC_CHOOSER_GROUP)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, IDC_CHOOSER_ABOUT)));
        EXPECT_EQ(L"OK", SoftKeyText(d, IDOK));
        EXPECT_EQ(L"Menu", SoftKeyText(d, IDM_CHOOSER_MENU));

        stampedWindow = Value(kDesktopKey, L"DialogDetailsLastHWnd");
        firstStamp = Value(kDesktopKey, L"DialogDetailsLastTimer");
        PumpUntil(3000, [&] { return Value(kDesktopKey, L"DialogDetailsLastTimer") != firstStamp; });
        laterStamp = Value(kDesktopKey, L"DialogDetailsLastTimer");
        // The panel buttons at the phone's width: a Pocket PC's 240 pixels at 96 dpi give
        // 34-pixel icons, its 480 at 192 dpi 68; an eighth of the width each side.
        EXPECT_TRUE(FillsPhoneScreen(d));
        const int icon = CeGetSystemMetrics(SM_CXSCREEN) == 480 ? 68 : 34;
        RECT client = {}, button = {};
        GetClientRect(d, &client);
        GetControlRect(IDC_CHOOSER_LAUNCHER, &button, d);
        EXPECT_EQ(icon + 2, button.bottom - button.top);
        EXPECT_EQ(client.right / 8, button.left);
        EXPECT_EQ(client.right - client.right / 4, button.right - button.left);
        SaveDialogSnapshot(d, L"desktop_chooser");
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(DWORD(HandleToLong(seen)), stampedWindow);
    EXPECT_NE(0u, firstStamp);
    // Its timer keeps the heartbeat in the program: nothing is written while no request asks
    // for it (the guard's own tests ask).
    EXPECT_EQ(firstStamp, laterStamp);
    // Closed: both values are 0.
    EXPECT_EQ(0u, Value(kDesktopKey, L"DialogDetailsLastHWnd"));
    EXPECT_EQ(0u, Value(kDesktopKey, L"DialogDetailsLastTimer"));
}

// Where each caption of the chooser shows: a control's own rectangle, but only the top band of
// the group box, where its caption is (what lies below it is inside the frame).
std::vector<std::pair<int, RECT>> CaptionAreas(HWND dialog) {
    const auto font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    raii::WindowDC dc(dialog);
    raii::SelectObjectScope selected(dc.get(), font);
    TEXTMETRICW metrics = {};
    GetTextMetricsW(dc.get(), &metrics);
    std::vector<std::pair<int, RECT>> areas;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT rect = {};
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
        if (GetDlgCtrlID(child) == IDC_CHOOSER_GROUP) rect.bottom = rect.top + metrics.tmHeight;
        areas.emplace_back(GetDlgCtrlID(child), rect);
    }
    return areas;
}

// On either platform every caption shows: none lies under another control. On a Smartphone's
// 16-pixel icons the "Options" caption of the group was under the Launcher button.
TEST_F(ChooserTest, EveryCaptionShowsOnEitherPlatform) {
    for (const wchar_t* platform : {L"Smartphone", L"PocketPC"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(platform)));
        SetPlatform(platform);
        Run([&](HWND d) {
            const auto areas = CaptionAreas(d);
            for (size_t i = 0; i < areas.size(); ++i)
                for (size_t j = i + 1; j < areas.size(); ++j) {
                    RECT both = {};
                    EXPECT_FALSE(IntersectRect(&both, &areas[i].second, &areas[j].second))
                        << "control " << areas[i].first << " and control " << areas[j].first;
                }
            if (std::wstring(platform) == L"Smartphone")
                SaveDialogSnapshot(d, L"desktop_chooser_smartphone");
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
    }
}

TEST_F(ChooserTest, EachCommandStartsItsOpenerAndTheDialogStays) {
    RecordProgramStarts();
    struct Case {
        const char* name;
        UINT command;
        const wchar_t* commandLine;
    } cases[] = {
        {"Launcher", IDC_CHOOSER_LAUNCHER, L"\"C:\\Suite\\tilerun.exe\""},
        {"Dialer", IDC_CHOOSER_DIALER, L"\"C:\\Suite\\callrun.exe\" 0"},
        {"Manager", IDC_CHOOSER_MANAGER, L"\"C:\\Suite\\procrun.exe\""},
        {"hidden About button", IDC_CHOOSER_ABOUT, L"\"C:\\Suite\\framerun.exe\" about"},
        {"menu's About", IDM_CHOOSER_ABOUT, L"\"C:\\Suite\\framerun.exe\" about"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        starts.clear();
        bool stillOpen = false;
        Run([&](HWND d) {
            SendMessageW(d, WM_COMMAND, c.command, 0);
            stillOpen = IsWindow(d) && IsWindowVisible(d);
            PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
        });
        ASSERT_EQ(1u, starts.size());
        EXPECT_EQ(c.commandLine, starts[0].commandLine);
        EXPECT_TRUE(stillOpen);
    }
    // Pressed twice, the button starts two openers: the panel's own guard sorts them out.
    starts.clear();
    Run([&](HWND d) {
        SendMessageW(GetDlgItem(d, IDC_CHOOSER_LAUNCHER), BM_CLICK, 0, 0);
        SendMessageW(GetDlgItem(d, IDC_CHOOSER_LAUNCHER), BM_CLICK, 0, 0);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(2u, starts.size());
}

TEST_F(ChooserTest, AnOpenerThatCannotStartIsReportedAndTheDialogStays) {
    RecordProgramStarts(ERROR_FILE_NOT_FOUND);
    RecordMessageBoxes(IDOK);
    bool stillOpen = false;
    Run([&](HWND d) {
        SendMessageW(d, WM_COMMAND, IDC_CHOOSER_MANAGER, 0);
        stillOpen = IsWindow(d) != FALSE;
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Movarin Error", boxes[0].caption);
    EXPECT_EQ(L"Failed run C:\\Suite\\procrun.exe with error 2", boxes[0].text);
    EXPECT_TRUE(stillOpen);
}

TEST_F(ChooserTest, OkGivesEveryPanelTheLanguageAndMovesTheirChangeMarks) {
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"cfgid", 5);
    // Another program left the dialer's counter as text: it goes on from its value.
    testreg::WriteString(HKEY_CURRENT_USER, kDialerKey, L"cfgid", L"7");
    const DWORD before = GetTickCount();
    const INT_PTR result = Run([&](HWND d) {
        SelectLanguage(d, 1);  // Russian
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, result);
    for (const wchar_t* key : {kDesktopKey, kLauncherKey, kDialerKey, kTaskManagerKey}) {
        SCOPED_TRACE(testing::Message() << key);
        EXPECT_EQ(1049u, Value(key, L"LanguageID"));
    }
    EXPECT_EQ(6u, Value(kLauncherKey, L"cfgid"));
    EXPECT_EQ(8u, Value(kDialerKey, L"cfgid"));
    const DWORD marked = Value(kTaskManagerKey, L"LastModifiedTime");
    EXPECT_LE(before, marked);
    EXPECT_GE(GetTickCount(), marked);
    // The desktop's own dialogs opened from now on speak the choice.
    EXPECT_EQ(1049u, LanguageId(nullptr));
}

// OK through the desktop's DoDetails gives every installed panel the language chosen, also the
// one the list shows (the desktop's): a panel may hold another, stored by its own options. Only
// a key that holds another language is written and its mark moved; a panel that is not
// installed gets no key.
TEST_F(ChooserTest, OkGivesEveryInstalledPanelTheLanguageChosenWritingOnlyWhereItDiffers) {
    constexpr DWORD kNone = 0;        // no "LanguageID" stored
    constexpr DWORD kNoKey = 1;       // the panel is not installed: no settings key
    const wchar_t* const keys[] = {kDesktopKey, kLauncherKey, kDialerKey, kTaskManagerKey};
    struct Row {
        const char* what;
        DWORD held[4];  // the languages of `keys` before
        int select;     // list index, -1 none
        DWORD chosen;   // what every installed panel holds after
    };
    const Row rows[] = {
        // The desktop holds none, so the list shows English; the panels hold their own.
        {"the language shown", {kNone, 1049, 1031, kNone}, 0, 1033},
        {"the desktop's language, which the dialer does not hold", {1036, 1036, 1031, 1036}, 2,
         1036},
        {"no language", {1036, 1036, 1031, 1036}, -1, kNone},
        {"another language", {1036, 1036, 1031, 1036}, 4, 1031},
        {"a panel not installed", {1036, 1036, kNoKey, 1036}, 4, 1031},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        for (int i = 0; i < 4; ++i) {
            if (row.held[i] == kNoKey) testreg::DeleteTree(HKEY_CURRENT_USER, keys[i]);
            if (row.held[i] > kNoKey)
                testreg::WriteDword(HKEY_CURRENT_USER, keys[i], L"LanguageID", row.held[i]);
            if (i > 0 && row.held[i] != kNoKey) {
                testreg::WriteDword(HKEY_CURRENT_USER, keys[i], L"cfgid", 3);
                testreg::WriteDword(HKEY_CURRENT_USER, keys[i], L"LastModifiedTime", 3);
            }
        }
        ClearCachedLanguage();
        testreg::Tree before, after;
        testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin", &before);
        EXPECT_EQ(S_OK, Details([&](HWND d) {
            SelectLanguage(d, row.select);
            PostMessageW(d, WM_COMMAND, IDOK, 0);
        }));
        testreg::CollectTree(HKEY_CURRENT_USER, L"Software\\Movarin", &after);
        // The dialog's own re-open guard, cleared as it closed, is no setting; nor is the
        // desktop's key, which the guard made.
        for (const wchar_t* entry :
             {L"|DialogDetailsLastHWnd", L"|DialogDetailsLastTimer", L"|(key)"})
            after.erase(kDesktopKey + std::wstring(entry));
        before.erase(kDesktopKey + std::wstring(L"|(key)"));
        testreg::Tree expected = before;
        wchar_t language[20] = {};
        swprintf(language, 20, L"dword:%08x", row.chosen);
        for (int i = 0; i < 4 && row.chosen != kNone; ++i) {
            const std::wstring path = keys[i];
            if (row.held[i] == kNoKey || row.held[i] == row.chosen) continue;
            expected[path + L"|LanguageID"] = language;
            if (keys[i] == kLauncherKey || keys[i] == kDialerKey)
                expected[path + L"|cfgid"] = L"dword:00000004";
            if (keys[i] == kTaskManagerKey) {
                EXPECT_NE(L"dword:00000003", after[path + L"|LastModifiedTime"]);
                expected[path + L"|LastModifiedTime"] = after[path + L"|LastModifiedTime"];
            }
        }
        EXPECT_EQ(expected, after);
    }
}

// A program that hangs while it raises a counter: OK stores the language and says, for each
// panel whose counter it could not raise, that the home screen may not show it yet; the dialog
// stays, and once the program is gone OK closes.
TEST_F(ChooserTest, OkThatCannotMoveAMarkSaysTheLanguageIsStoredButMayNotShowYet) {
    RecordMessageBoxes(IDOK);
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherKey, L"cfgid", 5);
    const wchar_t readyName[] = L"ChooserTest.CounterHeld";
    raii::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, readyName));
    ASSERT_TRUE(ready);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring line = self;
    line = L"\"" + line.substr(0, line.find_last_of(L'\\')) + L"\\counter_raiser.exe\" hold " +
           std::to_wstring(kChangeCounterWaitMs * 3) + L" " + readyName;
    STARTUPINFOW startup = {sizeof(startup)};
    PROCESS_INFORMATION info = {};
    ASSERT_TRUE(StartProcess(nullptr, &line[0], FALSE, &startup, &info));
    raii::UniqueHandle holder(info.hProcess), holderThread(info.hThread);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready.get(), 30000));

    bool stayed = false;
    const INT_PTR result = Run([&](HWND d) {
        SelectLanguage(d, 1);  // Russian
        SendMessageW(d, WM_COMMAND, IDOK, 0);
        stayed = IsWindow(d) != FALSE;
        EXPECT_EQ(1049u, Value(kLauncherKey, L"LanguageID"));
        EXPECT_EQ(5u, Value(kLauncherKey, L"cfgid"));
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(holder.get(), 60000));
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(IDOK, result);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(L"Movarin Error", boxes[0].caption);
    // Both counters wait on the same program: each panel is told of.
    EXPECT_EQ(0u, boxes[0].text.find(L"The language is stored for Launcher, but the home screen "
                                     L"may not show it yet: "))
        << testing::PrintToString(boxes[0].text);
    EXPECT_NE(std::wstring::npos,
              boxes[0].text.find(L"\nThe language is stored for Dialer, but the home screen "
                                 L"may not show it yet: "))
        << testing::PrintToString(boxes[0].text);
    for (const wchar_t* key : {kDesktopKey, kLauncherKey, kDialerKey, kTaskManagerKey})
        EXPECT_EQ(1049u, Value(key, L"LanguageID"));
    EXPECT_EQ(5u, Value(kLauncherKey, L"cfgid"));
}

TEST_F(ChooserTest, CancelAndBackWriteNothing) {
    const INT_PTR result = Run([&](HWND d) {
        SelectLanguage(d, 2);
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    for (const wchar_t* key : {kDesktopKey, kLauncherKey, kDialerKey, kTaskManagerKey})
        EXPECT_EQ(0xDEADBEEFu, Value(key, L"LanguageID"));
    EXPECT_EQ(0xDEADBEEFu, Value(kLauncherKey, L"cfgid"));
    EXPECT_EQ(0xDEADBEEFu, Value(kTaskManagerKey, L"LastModifiedTime"));
}

TEST_F(ChooserTest, PanelButtonShowsItsIconInARoundFrameThatMovesInWhenPressed) {
    const int icon = ChooserIconSize(ScreenDeviceCaps(LOGPIXELSX), ScreenDeviceCaps(HORZRES),
                                     GetPlatformType());
    struct Case {
        const char* name;
        UINT state;
        int frameColumn;  // of the frame's left edge
    } cases[] = {
        {"normal", 0, 0},
        {"pressed", ODS_SELECTED, 1},
        {"focused", ODS_FOCUS, 1},
    };
    Run([&](HWND d) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            const COLORREF paper = RGB(0x20, 0x80, 0x20);
            MemoryDib dib(200, icon + 2, paper);
            const DcState state = DcState::Of(dib.dc());
            DRAWITEMSTRUCT draw = {ODT_BUTTON, IDC_CHOOSER_LAUNCHER, 0, ODA_DRAWENTIRE, c.state,
                                   GetDlgItem(d, IDC_CHOOSER_LAUNCHER), dib.dc(),
                                   RECT{0, 0, 200, icon + 2}, 0};
            SendMessageW(d, WM_DRAWITEM, IDC_CHOOSER_LAUNCHER, reinterpret_cast<LPARAM>(&draw));
            const int middle = (icon + 2) / 2;
            EXPECT_EQ(RGB(0, 0, 0), dib.At(c.frameColumn, middle));
            if (c.frameColumn > 0) {
                EXPECT_EQ(paper, dib.At(0, middle));
            }
            // The icon starts half an icon in from the left, one pixel down: left of it the
            // button's own background, at its lower middle the launcher gear's rim.
            EXPECT_EQ(paper, dib.At(icon / 2 - 2, middle));
            EXPECT_NE(paper, dib.At(icon, 1 + icon * 3 / 4));
            ExpectSameState(state, dib.dc());
        }
        PostMessageW(d, WM_COMMAND, IDCANCEL, 0);
    });
}

}  // namespace
