// The panel object on the task manager's own model, driven as the home screen drives it: its
// paint, key, action and timer events, over the fake task services, on a test tick count and
// wall clock. What a user sees is read back from the painting: pixels of a memory DIB, and the
// texts of a paint recorded into a metafile.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "device_state/date_time_source.h"
#include "device_state/device_section.h"
#include "device_state/device_state.h"
#include "fake_task_services.h"
#include "home_panel_fixture.h"
#include "memory_dib.h"
#include "message_pump.h"
#include "modal_seam.h"
#include "platform_type.h"
#include "owners/raii.h"
#include "registry_calls.h"
#include "registry_sandbox.h"
#include "task_manager_home.h"
#include "task_dialog_ids.h"
#include "task_manager_model.h"
#include "test_hooks/test_seams.h"
#include "test_hooks/tick_source.h"
#include "thread_census.h"

namespace {

constexpr wchar_t kTaskKey[] = L"Software\\Movarin\\TaskManager";
constexpr DWORD kSecond = 1000;
constexpr DWORD kMinute = 60 * kSecond;
// Wine's screen has 96 dpi: a Pocket PC's cells are 32 pixels with a margin of 2.
constexpr int kCell = 32;
constexpr int kStep = 34;
constexpr int kWidth = 240;
constexpr COLORREF kPanel = RGB(0xF0, 0xE8, 0xD0);
constexpr COLORREF kHighlight = RGB(40, 50, 60);  // the recording site's home highlight

struct EnhMetaFileTraits {
    static HENHMETAFILE null() { return nullptr; }
    static bool valid(HENHMETAFILE h) { return h != nullptr; }
    static void close(HENHMETAFILE h) { DeleteEnhMetaFile(h); }
};
using UniqueEnhMetaFile = raii::Handle<HENHMETAFILE, EnhMetaFileTraits>;

// The name a list view's row shows; empty for no row.
std::wstring RowText(HWND list, int row) {
    wchar_t text[64] = {};
    if (row >= 0) ListView_GetItemText(list, row, 0, text, 64);
    return text;
}

int CALLBACK CollectText(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM text) {
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* out = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars = reinterpret_cast<const wchar_t*>(
            reinterpret_cast<const BYTE*>(record) + out->emrtext.offString);
        auto* all = reinterpret_cast<std::wstring*>(text);
        all->append(chars, out->emrtext.nChars);
        all->push_back(L' ');
    }
    return 1;
}

// Readings of a processor meter whose every sample moves the load: each reading of the counter
// is 1000 ms after the one before, and the spinner gets 300 ms and 600 ms of them in turn
// (loads of 70 and 40 %).
CpuMeterSources AlternatingLoad() {
    struct Readings {
        std::atomic<LONGLONG> counterMs{0};
        std::atomic<LONGLONG> spinnerUnits{0};
        std::atomic<int> turn{0};
    };
    auto readings = std::make_shared<Readings>();
    CpuMeterSources sources;
    sources.frequency = 1000;
    sources.counter = [readings] { return readings->counterMs += 1000; };
    sources.threadTime = [readings](HANDLE) {
        const LONGLONG ms = readings->turn++ % 2 ? 600 : 300;
        return readings->spinnerUnits += ms * 10000;
    };
    return sources;
}

// Readings of an idle device that count the samples the meter takes.
CpuMeterSources CountedSamples(std::shared_ptr<std::atomic<int>> samples) {
    auto counterMs = std::make_shared<std::atomic<LONGLONG>>(0);
    CpuMeterSources sources;
    sources.frequency = 1000;
    sources.counter = [counterMs] { return *counterMs += 1000; };
    sources.threadTime = [samples](HANDLE) { return static_cast<LONGLONG>(++*samples) * 10000000; };
    return sources;
}

class PanelEventsTest : public HomePanelFixture<IMovarinTaskManagerHome2> {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinTaskManager");
        device::WriteString(L"PlatformType", L"PocketPC");
        platform_type_internal::ResetCaches();
        device::Section(L"Power").Clear();
        seams::SetTickSource([this] { return tick_; });
        seams::SetClockSource([this] { return clock_; });
        NewPanel();
    }
    void TearDown() override {
        HomePanelFixture::TearDown();
        plugin.reset();
        home.reset();
        persist.reset();
        seams::SetTickSource(nullptr);
        seams::SetClockSource(nullptr);
        device::Section(L"Display").Clear();
        device::Section(L"Power").Clear();
    }

    // A panel object as the class factory makes it, on the home screen's site.
    void NewPanel() {
        Adopt(new MovarinTaskManagerHome);
        UseSite();
    }

    // Time passes: the tick count and the wall clock move together.
    void Pass(DWORD ms) {
        tick_ += ms;
        clock_ += static_cast<LONGLONG>(ms) * (seams::kTimeUnitsPerSecond / 1000);
    }
    void Tick(DWORD ms = kSecond) {
        Pass(ms);
        Send(kHomeEventTimer);
    }
    // Timer events 10 ms apart until the panel asks for its idle period again.
    void Settle() {
        for (int i = 0; i < 100; ++i) {
            site.Clear();
            Tick(10);
            if (site.timers == std::vector<DWORD>{1000}) return;
        }
        ADD_FAILURE() << "still animating";
    }
    void Key(UINT key) { Send(kHomeEventKey, key, TRUE); }

    void PaintOn(HDC dc, const RECT& rect, BOOL focused = TRUE) {
        HomePluginEvent e = MakeHomePaintEvent(kHomeEventPaint, dc, rect, focused);
        ASSERT_EQ(S_OK, plugin->OnEvent(&e));
    }
    void Paint(BOOL focused = TRUE) {
        dib_.Fill(kPanel);
        PaintOn(dib_.dc(), RECT{0, 0, kWidth, kCell}, focused);
    }
    // The texts a paint draws, on a panel wide enough that none of them wraps.
    std::wstring PaintedText() {
        std::wstring text;
        HDC recorder = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
        EXPECT_TRUE(recorder);
        if (!recorder) return text;
        PaintOn(recorder, RECT{0, 0, 4000, kCell});
        UniqueEnhMetaFile recorded(CloseEnhMetaFile(recorder));
        EnumEnhMetaFile(nullptr, recorded.get(), CollectText, &text, nullptr);
        return text;
    }
    bool AnyIn(int left, int top, int right, int bottom, COLORREF colour) const {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                if (dib_.At(x, y) == colour) return true;
        return false;
    }

    FakeProgramPtr Program(LONG pid, COLORREF colour) {
        FakeProgramPtr program = MakeProgram(pid, 0x100 * pid,
                                             L"p" + std::to_wstring(pid) + L".exe",
                                             L"Program " + std::to_wstring(pid));
        program->iconColour = colour;
        return program;
    }
    void SetPower(DWORD percent) {
        device::Section power(L"Power");
        power.WriteDword(L"BatteryLifePercent", percent);
        power.WriteDword(L"BatteryFlag", BATTERY_FLAG_HIGH);
        power.WriteDword(L"ACLineStatus", 0);
    }
    // The battery settings as the options dialog would have saved them, before the panel
    // starts; the estimate without auto correction is the full time in proportion.
    void SaveBatterySettings(DWORD minutes) {
        testreg::WriteDword(HKEY_CURRENT_USER, kTaskKey, L"IsAutoBattery", 0);
        testreg::WriteDword(HKEY_CURRENT_USER, kTaskKey, L"BatteryMinutes", minutes);
    }

    // Another meter holds the device's meter event, so that no spinner takes a processor; the
    // system row's meter state still follows the selection.
    raii::UniqueHandle otherMeter_{CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent")};
    raii::ComInit com_{COINIT_MULTITHREADED};
    FakeServicesScope services_;
    DWORD tick_ = 5000000;
    LONGLONG clock_ = 132000000000000000LL;
    MemoryDib dib_{kWidth, 3 * kCell, kPanel};
};

// Three programs; the view is opened on the second, in the grid or after a program ended. A
// press in the view acts on the program the view shows, or, when that one has ended, on none.
TEST_F(PanelEventsTest, TheSelectionStaysWithTheChosenProgram) {
    const COLORREF colours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200)};
    struct Case {
        const char* what;
        bool viewFirst;  // the view was open when the program ended, else it opens after
        LONG ends;       // the process that ends from outside
    } cases[] = {
        {"view open on the second, the first ends", true, 1},
        {"second chosen in the grid, the first ends", false, 1},
        {"view open on the second, the second ends", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewPanel();
        std::vector<FakeProgramPtr> programs;
        for (LONG pid = 1; pid <= 3; ++pid) programs.push_back(Program(pid, colours[pid - 1]));
        services_->programs = programs;
        services_->ProgramsChanged();
        Paint();
        Tick();
        Paint();
        Key(VK_RIGHT);
        Key(VK_RIGHT);  // the second program
        if (c.viewFirst) {
            Send(kHomeEventAction);
            Settle();
        }
        services_->programs.erase(services_->programs.begin() + (c.ends - 1));
        services_->ProgramsChanged();
        Tick();
        const bool chosenEnded = c.ends == 2;
        if (!c.viewFirst) {
            Send(kHomeEventAction);
            Settle();
        }
        Paint();
        if (chosenEnded) {
            EXPECT_FALSE(AnyIn(0, 0, kWidth, kCell, kHighlight)) << "the grid, nothing chosen";
        } else {
            EXPECT_EQ(colours[1], dib_.At(kStep + kCell / 2, kCell / 2)) << "the view shows it";
        }
        Key(VK_LEFT);  // the view's close button
        for (const FakeProgramPtr& p : programs) {
            SCOPED_TRACE(testing::Message() << "program " << p->pid);
            EXPECT_EQ(p->pid == 2 && !chosenEnded ? 1 : 0, p->terminated);
        }
    }
}

// The wall clock set back an hour (daylight saving, the time zone, network time) changes no
// duration: the battery estimate keeps counting down and the processor meter stops a minute
// after the last selection change.
TEST_F(PanelEventsTest, AClockSetBackChangesNoDuration) {
    SaveBatterySettings(600);
    SetPower(50);
    Paint(FALSE);  // the first start
    Tick();        // the system row, and the tracker's first feed
    Paint();       // gaining the focus switches the meter on
    std::wstring text = PaintedText();
    EXPECT_NE(std::wstring::npos, text.find(L"5h 0 min (50%) battery remaining.")) << text;
    EXPECT_NE(std::wstring::npos, text.find(L"CPU")) << text;

    clock_ -= 3600 * seams::kTimeUnitsPerSecond;
    for (int i = 0; i < 61; ++i) Tick();
    Paint();  // the system cell's paint pauses the meter
    text = PaintedText();
    EXPECT_NE(std::wstring::npos, text.find(L"4h 59 min (50%) battery remaining.")) << text;
    EXPECT_EQ(std::wstring::npos, text.find(L"CPU")) << text;
}

// The processor meter stops a minute after the last selection change in the open view of a
// program too, which shows no system cell: the timer pauses it, not a paint of that cell.
TEST_F(PanelEventsTest, TheMeterStopsAMinuteOnInTheOpenViewOfAProgram) {
    otherMeter_.reset();  // this panel's meter runs
    auto samples = std::make_shared<std::atomic<int>>(0);
    Adopt(new MovarinTaskManagerHome(MakeTaskManagerModel(CountedSamples(samples))));
    UseSite();
    services_->programs = {Program(1, RGB(0, 160, 0))};
    services_->ProgramsChanged();
    Paint(FALSE);  // the first start
    Tick();
    Paint();
    Key(VK_RIGHT);
    Send(kHomeEventAction);  // the program's view
    Settle();
    for (int i = 0; i < 61; ++i) {
        Tick();
        Paint();
    }
    const int sampled = *samples;
    Sleep(2500);  // the sampler's period is a real second
    EXPECT_EQ(sampled, samples->load()) << "the meter still samples";
}

// A processor meter whose sampler gets no time (a busy phone: its reading does not return)
// keeps no event of the home screen waiting: the panel is let go at once, and the sampler
// ends on its own once it runs again.
TEST_F(PanelEventsTest, APanelWhoseMeterGetsNoTimeIsLetGoAtOnce) {
    otherMeter_.reset();  // this panel's meter runs
    seams::SetWaitDivisor(10);
    struct Held {
        DWORD host = GetCurrentThreadId();
        raii::UniqueHandle entered{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        raii::UniqueHandle release{CreateEventW(nullptr, TRUE, FALSE, nullptr)};
        std::atomic<LONGLONG> counterMs{0};
    };
    auto held = std::make_shared<Held>();
    CpuMeterSources sources;
    sources.frequency = 1000;
    sources.counter = [held] {
        if (GetCurrentThreadId() != held->host) {
            SetEvent(held->entered.get());
            WaitForSingleObject(held->release.get(), INFINITE);
        }
        return held->counterMs += 1000;
    };
    sources.threadTime = [](HANDLE) { return LONGLONG(0); };
    const std::set<DWORD> before = ThreadsOfThisProcess();
    Adopt(new MovarinTaskManagerHome(MakeTaskManagerModel(std::move(sources))));
    UseSite();
    Paint(FALSE);  // the first start
    Tick();
    Paint();  // gaining the focus switches the meter on
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(held->entered.get(), 10000))
        << "the sampler took its first reading";
    const DWORD start = GetTickCount();
    plugin.reset();
    home.reset();
    persist.reset();
    EXPECT_LT(GetTickCount() - start, 1000u) << "letting the panel go";
    SetEvent(held->release.get());
    EXPECT_TRUE(ThreadsEndWithin(before, 5000)) << "the meter's threads ended on their own";
    seams::SetWaitDivisor(1);
}

// The Alt+Tab button on a program that refuses to come forward: the press's caller learns
// the program's own answer.
TEST_F(PanelEventsTest, AProgramThatRefusesToComeForwardGivesItsReason) {
    testreg::WriteDword(HKEY_CURRENT_USER, kTaskKey, L"HotKey", 196);
    FakeProgramPtr program = Program(1, RGB(0, 160, 0));
    program->maximizeResult = E_ACCESSDENIED;
    services_->programs = {program};
    services_->ProgramsChanged();
    Paint(FALSE);  // the first start
    Tick();
    LONG result = 1;
    EXPECT_EQ(E_ACCESSDENIED, home->OnMouseClick(0xC000 + 196, 0, 2, &result));
    EXPECT_EQ(1, program->maximized);
}

// A stored number beyond the options dialog's range is taken as the most it saves.
TEST_F(PanelEventsTest, FullBatteryMinutesOutOfRangeAreTakenAsTheMost) {
    struct Case {
        DWORD stored;
        const wchar_t* text;
    } cases[] = {
        {0xFFFFFFFF, L"5 days 13h (80%) battery remaining."},  // 10000 minutes
        {10001, L"5 days 13h (80%) battery remaining."},
        {600, L"8h 0 min (80%) battery remaining."},
    };
    SetPower(80);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored);
        SaveBatterySettings(c.stored);
        NewPanel();
        Paint();  // the first start reads the settings
        Tick();   // the first feed of the tracker
        const std::wstring text = PaintedText();
        EXPECT_NE(std::wstring::npos, text.find(c.text)) << text;
    }
}

// Icons answered while the services' program scan ran are asked once more after it: the
// cells keep showing them until the timer's frames bring the new ones, one a frame, so that
// no paint waits for a row of programs; later refreshes and paints ask for none again. A
// program that answers no icon then keeps the one it had, and the frames end.
TEST_F(PanelEventsTest, IconsAnsweredDuringTheScanAreAskedOnceMoreAfterIt) {
    constexpr COLORREF kDuringScan = RGB(200, 0, 0), kAfterScan = RGB(0, 0, 200);
    services_->scanning = true;
    std::vector<FakeProgramPtr> programs;
    for (LONG pid = 1; pid <= 4; ++pid) programs.push_back(Program(pid, kDuringScan));
    services_->programs = programs;
    services_->ProgramsChanged();
    Paint(FALSE);
    Tick();
    auto requests = [&] {
        int sum = 0;
        for (const FakeProgramPtr& p : programs) sum += p->iconRequests;
        return sum;
    };
    ASSERT_EQ(4, requests());

    services_->scanning = false;
    for (const FakeProgramPtr& p : programs) p->iconColour = kAfterScan;
    programs[3]->iconColour = CLR_INVALID;  // answers no icon now
    Tick();  // drops them, and brings the first
    const int asked = requests();
    Paint(FALSE);
    EXPECT_EQ(asked, requests()) << "the paint asks no program";
    for (int cell = 1; cell <= 4; ++cell) {
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        const COLORREF shown = dib_.At(cell * kStep + kCell / 2, kCell / 2);
        EXPECT_TRUE(shown == kDuringScan || shown == kAfterScan) << "an icon, old or new";
    }
    Settle();
    for (int i = 0; i < 5; ++i) {
        Tick();
        Paint(FALSE);
    }
    for (int cell = 1; cell <= 4; ++cell) {
        SCOPED_TRACE(testing::Message() << "cell " << cell);
        EXPECT_EQ(cell == 4 ? kDuringScan : kAfterScan, dib_.At(cell * kStep + kCell / 2, kCell / 2));
        EXPECT_EQ(2, programs[cell - 1]->iconRequests);
    }
}

// With the system cell selected and the processor meter on, each sample that moves the load is
// painted once, and the paint that the refresh asked for brings no refresh 10 ms later: the
// idle panel takes about one timer event and one paint a second. The host is played in real
// time, since the meter samples on its own thread once a second.
TEST_F(PanelEventsTest, TheIdlePanelWithTheMeterOnRefreshesAndPaintsOnceASample) {
    otherMeter_.reset();  // this panel's meter runs
    Adopt(new MovarinTaskManagerHome(MakeTaskManagerModel(AlternatingLoad())));
    UseSite();
    Paint(FALSE);  // the first start
    Tick();        // the system row
    Paint();       // gaining the focus on the system cell switches the meter on
    Settle();

    int refreshes = 0, paints = 0;
    DWORD period = kSecond;
    const DWORD start = GetTickCount();
    DWORD due = start + period;
    while (GetTickCount() - start < 2500) {
        const DWORD now = GetTickCount();
        if (static_cast<LONG>(due - now) > 0) {
            Sleep(std::min<DWORD>(due - now, 5));
            continue;
        }
        site.Clear();
        Tick(period);
        ++refreshes;
        if (!site.invalidates.empty()) {
            Paint();
            ++paints;
        }
        ASSERT_FALSE(site.timers.empty());
        period = site.timers.back();
        due = GetTickCount() + period;
    }
    EXPECT_GE(paints, 1) << "the load moved with every sample";
    EXPECT_LE(refreshes, 4);
    EXPECT_LE(paints, 4);
}

// On a screen a whole number of cells wide, the height the panel asks for holds every cell it
// paints.
TEST_F(PanelEventsTest, TheHeightHoldsEveryCellOnAScreenOfWholeCells) {
    // A Smartphone's small cells at 96 dpi: 16 pixels and a margin of 2, ten to 180 pixels.
    device::WriteString(L"PlatformType", L"Smartphone");
    platform_type_internal::ResetCaches();
    device::Section(L"Display").WriteDword(L"ScreenWidth", 180);
    NewPanel();
    std::vector<COLORREF> colours;
    for (LONG pid = 1; pid <= 9; ++pid) {
        colours.push_back(RGB(20 * pid, 0, 255 - 20 * pid));
        services_->programs.push_back(Program(pid, colours.back()));
    }
    services_->ProgramsChanged();
    MemoryDib screen(180, 80, kPanel);
    PaintOn(screen.dc(), RECT{0, 0, 180, 16});
    Tick();
    int height = 0;
    ASSERT_EQ(S_OK, plugin->GetHeight(&height));
    screen.Fill(kPanel);
    PaintOn(screen.dc(), RECT{0, 0, 180, height});
    for (size_t i = 0; i < colours.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "program " << i + 1);
        bool inside = false;
        for (int y = 0; y < height && !inside; ++y)
            for (int x = 0; x < 180 && !inside; ++x) inside = screen.At(x, y) == colours[i];
        EXPECT_TRUE(inside) << "within the " << height << " pixels asked for";
    }
    device::DeleteValue(L"PlatformType");
    platform_type_internal::ResetCaches();
}

// Programs come and go on the home screen, each start under a new window title (a document's
// name): the panel used to write a value "shown" into the exclusion list for every program
// and title it painted, never taken away, so the list grew with every document opened. It
// holds only what the person hid, and the hidden program stays off the grid.
TEST_F(PanelEventsTest, ProgramsShownWriteNothingIntoTheExclusionList) {
    constexpr wchar_t kExclusionKey[] = L"Software\\Movarin\\TaskManagerExcludeList";
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionKey, L"p9.exe", 0);
    const COLORREF hiddenColour = RGB(250, 0, 250);
    NewPanel();
    for (LONG round = 0; round < 20; ++round) {
        services_->programs.clear();
        for (LONG pid = 1; pid <= 3; ++pid) {
            FakeProgramPtr program = Program(10 * round + pid, RGB(0, 40 * pid, 0));
            program->multiProcessName =
                program->name + L"letter " + std::to_wstring(round) + L".txt";
            services_->programs.push_back(program);
        }
        FakeProgramPtr hidden = Program(9, hiddenColour);
        services_->programs.push_back(hidden);
        services_->ProgramsChanged();
        Tick();
        Paint();
        ASSERT_FALSE(AnyIn(0, 0, kWidth, kCell, hiddenColour)) << "round " << round;
    }
    HKEY opened = nullptr;
    ASSERT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CURRENT_USER, kExclusionKey, 0, KEY_READ, &opened));
    raii::UniqueHKey key(opened);
    DWORD values = 0;
    RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                     nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(1u, values) << "values for 60 programs shown";
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kExclusionKey, L"p9.exe", 7));
}

// The options of a panel whose exclusion list holds 10,000 hidden programs among values that
// are none: the 1s that earlier versions wrote, a text, and programs that run, which have rows
// of their own. The dialog used to read every stored value, a registry call each, before it
// listed any; it lists them having read none and reads the rows it shows, and once it has read
// the rest it lists exactly the hidden programs. Scrolled to its end it shows the last one,
// and ticking off a row far down stores only that program.
TEST_F(PanelEventsTest, OptionsListTheHiddenProgramsAtOnceAndExactly) {
    constexpr wchar_t kExclusionKey[] = L"Software\\Movarin\\TaskManagerExcludeList";
    constexpr int kHidden = 10000;
    constexpr int kPanelRows = 3;  // the system row and two programs
    std::vector<std::wstring> hidden;
    std::wstring lastHidden;  // in the key's order of values, whatever that is
    DWORD values = 0;
    {
        HKEY created = nullptr;
        ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExW(HKEY_CURRENT_USER, kExclusionKey, 0, nullptr, 0,
                                                 KEY_ALL_ACCESS, nullptr, &created, nullptr));
        raii::UniqueHKey key(created);
        auto put = [&](const std::wstring& name, DWORD value) {
            return RegSetValueExW(key.get(), name.c_str(), 0, REG_DWORD,
                                  reinterpret_cast<const BYTE*>(&value), sizeof(value));
        };
        for (int i = 0; i < kHidden; ++i) {
            wchar_t name[32] = {};
            swprintf(name, 32, L"h%05d", i);
            hidden.push_back(std::wstring(name) + L".exe");
            ASSERT_EQ(ERROR_SUCCESS, put(hidden.back(), 0));
            if (i % 7 == 0) {
                ASSERT_EQ(ERROR_SUCCESS, put(std::wstring(name) + L"-old.exe", 1));
            }
        }
        ASSERT_EQ(ERROR_SUCCESS, put(L"P1.EXE", 0));  // hidden, and runs
        ASSERT_EQ(ERROR_SUCCESS, put(L"p2.exe", 1));  // runs
        ASSERT_EQ(ERROR_SUCCESS, put(L"zz-old.exe", 1));
        const wchar_t text[] = L"0";
        ASSERT_EQ(ERROR_SUCCESS, RegSetValueExW(key.get(), L"h05000-text.exe", 0, REG_SZ,
                                                reinterpret_cast<const BYTE*>(text), sizeof(text)));
        const std::set<std::wstring> hiddenSet(hidden.begin(), hidden.end());
        for (;; ++values) {
            wchar_t name[64] = {};
            DWORD length = 64;
            if (RegEnumValueW(key.get(), values, name, &length, nullptr, nullptr, nullptr,
                              nullptr) != ERROR_SUCCESS)
                break;
            if (hiddenSet.count(name)) lastHidden = name;
        }
    }
    services_->programs = {Program(1, RGB(0, 40, 0)), Program(2, RGB(0, 80, 0))};
    services_->ProgramsChanged();
    Tick();

    RegistryCallCount calls;
    ASSERT_TRUE(calls.Watching());
    long callsWhenListed = -1;
    std::wstring endSettled, farName;
    std::vector<std::wstring> listed;
    bool farTicked = true;
    fw::SetModalDialogHook([&](HWND d) {
        HWND list = GetDlgItem(d, IDC_TASK_EXCLUDED);
        calls.Reset();
        // The message that lists the programs, before any other.
        EXPECT_TRUE(PumpEachUntil(10000, [&] { return ListView_GetItemCount(list) > 0; }));
        callsWhenListed = calls.Count();
        // As a person goes to the end (End) and reads the row there.
        auto endRow = [&] {
            SendMessageW(list, WM_KEYDOWN, VK_END, 0);
            return RowText(list, ListView_GetNextItem(list, -1, LVNI_FOCUSED));
        };
        EXPECT_TRUE(PumpEachUntil(60000, [&] { return endRow() == lastHidden; }));
        // The rest is read meanwhile, and the values that are no hidden program go; the row
        // the person went to stays chosen.
        EXPECT_TRUE(PumpEachUntil(60000, [&] {
            return ListView_GetItemCount(list) == kPanelRows + kHidden;
        }));
        endSettled = RowText(list, ListView_GetNextItem(list, -1, LVNI_FOCUSED));
        EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED),
                  ListView_GetNextItem(list, -1, LVNI_SELECTED));
        for (int row = 0; row < ListView_GetItemCount(list); ++row)
            listed.push_back(RowText(list, row));
        SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
        SendMessageW(list, WM_KEYDOWN, VK_UP, 0);
        const int farRow = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
        farName = RowText(list, farRow);
        SendMessageW(list, WM_KEYDOWN, VK_SPACE, 0);
        farTicked = ListView_GetCheckState(list, farRow) != 0;
        PostMessageW(d, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(S_OK, home->DoDetails(0, 0, 0));
    fw::SetModalDialogHook(nullptr);

    EXPECT_LT(callsWhenListed, 100) << "registry calls before the list had its rows";
    EXPECT_EQ(lastHidden, endSettled);
    ASSERT_EQ(static_cast<size_t>(kPanelRows + kHidden), listed.size());
    EXPECT_EQ(L"Program 1", listed[1]);
    EXPECT_EQ(L"Program 2", listed[2]);
    std::vector<std::wstring> hiddenListed(listed.begin() + kPanelRows, listed.end());
    std::sort(hiddenListed.begin(), hiddenListed.end());
    EXPECT_TRUE(hiddenListed == hidden) << "exactly the hidden programs that do not run";
    // The program ticked off is shown again; every other value stays as it was.
    EXPECT_FALSE(farTicked);
    ASSERT_NE(hidden.end(), std::find(hidden.begin(), hidden.end(), farName)) << farName;
    EXPECT_EQ(99u, testreg::ReadDword(HKEY_CURRENT_USER, kExclusionKey, farName.c_str(), 99));
    HKEY opened = nullptr;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_CURRENT_USER, kExclusionKey, 0, KEY_READ, &opened));
    raii::UniqueHKey key(opened);
    DWORD valuesAfter = 0;
    RegQueryInfoKeyW(key.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                     &valuesAfter, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(values - 1, valuesAfter);
    EXPECT_EQ(1u, testreg::ReadDword(HKEY_CURRENT_USER, kExclusionKey, L"h00007-old.exe", 99));
    EXPECT_EQ(0u, testreg::ReadDword(HKEY_CURRENT_USER, kExclusionKey, L"P1.EXE", 99));
}

}  // namespace
