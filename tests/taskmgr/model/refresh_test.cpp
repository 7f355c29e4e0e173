// RefreshTasks over the fake services: the rows, the memory numbers and estimates, the
// change mark of the settings and what a COM error leaves.
#include "core_fixture.h"

#include "registry_calls.h"
#include "translation.h"

namespace {

using TitleList = std::vector<std::wstring>;

// RefreshTasks returns 1 only when rows are added or removed. A title change on an existing window
// refreshes the row but returns 0, as the fifth step shows.
TEST_F(CoreTest, TheWalkMakesOneRowPerTaskAndKeepsThemInStep) {
    FakeProgramPtr mail = MakeProgram(10, 0x100, L"tmail.exe", L"Messaging");
    FakeProgramPtr word = MakeProgram(20, 0x200, L"pword.exe", L"Word");
    FakeProgramPtr notes = MakeProgram(30, 0x300, L"notes.exe", L"Notes");
    services_->programs = {mail, word};

    // changed is the expected return of the refresh that follows change, and titles is the
    // expected row order after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        int changed;
        TitleList titles;
    } steps[] = {
        {"first refresh", [] {}, 1, {L"Messaging", L"Word"}},
        {"nothing changed", [] {}, 0, {L"Messaging", L"Word"}},
        {"a program starts",
         [&] {
             services_->programs.push_back(notes);
             services_->ProgramsChanged();
         },
         1, {L"Messaging", L"Word", L"Notes"}},
        {"a process shows another window: a new row, the old one goes",
         [&] {
             word->window = 0x201;
             word->title = L"Word - letter";
             services_->ProgramsChanged();
         },
         1, {L"Messaging", L"Notes", L"Word - letter"}},
        {"a window keeps its row and takes its new title",
         [&] {
             mail->title = L"Inbox";
             services_->ProgramsChanged();
         },
         0, {L"Inbox", L"Notes", L"Word - letter"}},
        {"a program ends",
         [&] {
             services_->programs.erase(services_->programs.begin());
             services_->ProgramsChanged();
         },
         1, {L"Notes", L"Word - letter"}},
    };
    for (Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        EXPECT_EQ(s.changed, Refresh());
        EXPECT_EQ(s.titles, Titles());
    }
    // There are six refreshes but only five walks. The "nothing changed" step does not call
    // ProgramsChanged, so that refresh skips the walk. The services object is created once and
    // kept.
    EXPECT_EQ(1, services_->created);
    EXPECT_EQ(5, services_->walks);
    EXPECT_EQ(0, core_.rows()[0]->processId);  // the system row stays first
    EXPECT_EQ(L"notes.exe", Row(1).name);
    EXPECT_EQ(reinterpret_cast<HWND>(0x300), Row(1).window);
    EXPECT_EQ(30u, Row(1).processId);
}

// totalBytes is truncated to 96 MB. The free figure comes from the percentage, not from freeBytes:
// 96 * 45 / 100 = 43.2, which gives 43. The system row's in-use figure uses freeBytes instead: 96
// - 40 = 56.
TEST_F(CoreTest, MemoryNumbersOfTheServicesAndTheSystemRow) {
    services_->totalBytes = 96 * kMB + 12345;
    services_->freeBytes = 40 * kMB;
    services_->percentFree = 45;
    EXPECT_EQ(1, Refresh());
    EXPECT_EQ(96u, core_.totalMemoryMb());
    EXPECT_EQ(43u, core_.freeMemoryMb());  // 96 * 45 / 100 from the percentage
    EXPECT_EQ(45u, core_.freePercent());
    EXPECT_EQ(96u, Row(0).total);
    EXPECT_EQ(56u, Row(0).memory);  // in use: total less the free bytes
    // An unchanged refresh reports 0. Changing only the free percentage counts as a change.
    EXPECT_EQ(0, Refresh());
    services_->percentFree = 44;
    EXPECT_EQ(1, Refresh());
}

// Free memory in KB at each refresh; a program appears at the last one.
struct EstimateCase {
    const char* what;
    std::vector<LONG> freeKb;
    DWORD memory;
};

// Converts megabytes to the kilobyte units used by freeKb.
constexpr LONG MB(LONG mb) { return mb * 1024; }

// Each estimate is the oldest kept sample minus the newest, so 14 - 10 = 4 MB. When a sample rises
// above the oldest, the history restarts from it: 25 - 22 = 3. With 31 samples from 100 down to
// 70, the 100 is dropped, giving 99 - 70 = 29. A drop of 1536 KB rounds up to 2, and any fall
// under a megabyte still counts as 1.
TEST_F(CoreTest, ANewProgramIsChargedWhatFreeMemoryFellBy) {
    std::vector<LONG> thirtyOne;
    for (LONG mb = 100; mb >= 70; --mb) thirtyOne.push_back(MB(mb));
    const EstimateCase cases[] = {
        {"the history holds 14 .. 10 MB", {MB(14), MB(12), MB(10)}, 4},
        {"only one sample", {MB(10)}, 0},
        {"free memory rose above the oldest sample: the history restarted",
         {MB(20), MB(18), MB(25), MB(22)}, 3},
        {"31 samples: the oldest is dropped", thirtyOne, 29},
        {"less than half a MB still counts 1", {MB(10) + 100, MB(10)}, 1},
        {"more than half a MB counts whole", {MB(10) + 600, MB(10)}, 1},
        {"a MB and a half rounds up", {MB(11) + 512, MB(10)}, 2},
    };
    for (const EstimateCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh services object and a fresh model for each case make the history start empty.
        // The program appears only with the last sample, so earlier refreshes only record free
        // memory.
        FakeServicesScope fresh;
        TaskManagerCore core;
        for (size_t i = 0; i < c.freeKb.size(); ++i) {
            fresh->freeBytes = c.freeKb[i] * 1024;
            if (i + 1 == c.freeKb.size()) {
                fresh->programs = {MakeProgram(7, 0x70, L"new.exe", L"New")};
                fresh->ProgramsChanged();
            }
            tick_ += 1000;
            core.RefreshTasks();
        }
        ASSERT_EQ(2u, core.rows().size());
        EXPECT_EQ(c.memory, core.rows()[1]->memory);
    }
}

// For the first minute after the program appears, its estimate follows the newest sample: 14 - 9 =
// 5. After 60 more seconds, the drop to 8 MB no longer changes the row, which keeps 5.
TEST_F(CoreTest, TheNewestEstimateFollowsTheHistoryForAMinute) {
    services_->freeBytes = 14 * kMB;
    Refresh();
    services_->freeBytes = 10 * kMB;
    services_->programs = {MakeProgram(7, 0x70, L"new.exe", L"New")};
    services_->ProgramsChanged();
    Refresh();
    EXPECT_EQ(4u, Row(1).memory);
    services_->freeBytes = 9 * kMB;
    EXPECT_EQ(1, Refresh());
    EXPECT_EQ(5u, Row(1).memory);
    EXPECT_EQ(0, Refresh());  // the same estimate again changes nothing
    tick_ += 60000;
    services_->freeBytes = 8 * kMB;
    Refresh();
    EXPECT_EQ(5u, Row(1).memory);
}

// Without a new LastModifiedTime, refreshes keep the battery values already loaded, so 480 stays
// in place. Once the mark changes, the next refresh reloads them and reports a change.
TEST_F(CoreTest, AChangeMarkFromOutsideReloadsTheBatterySettings) {
    Refresh();
    EXPECT_EQ(0, Refresh());
    SettingsKey settings(L"TaskManager", L"Movarin");
    settings.SetDWORD(L"BatteryMinutes", 600);
    settings.SetDWORD(L"IsAutoBattery", 0);
    EXPECT_EQ(0, Refresh());
    EXPECT_EQ(480u, core_.battery().fullMinutes);
    settings.SetDWORD(L"LastModifiedTime", 12345);
    EXPECT_EQ(1, Refresh());
    EXPECT_EQ(600u, core_.battery().fullMinutes);
    EXPECT_FALSE(core_.battery().autoCorrection);
    EXPECT_EQ(0, Refresh());
}

// The language ID is read once and then cached. Only a new change mark, followed by a refresh,
// makes LanguageId read 1031.
TEST_F(CoreTest, AChangeMarkMakesTheLanguageBeReadAgain) {
    SettingsKey settings(L"TaskManager", L"Movarin");
    settings.SetDWORD(L"LanguageID", 1033);
    Refresh();
    EXPECT_EQ(1033u, LanguageId(&settings));
    settings.SetDWORD(L"LanguageID", 1031);
    Refresh();
    EXPECT_EQ(1033u, LanguageId(&settings));  // cached
    settings.SetDWORD(L"LastModifiedTime", 1);
    Refresh();
    EXPECT_EQ(1031u, LanguageId(&settings));
}

// A refresh reads its settings every time, as another program may change them; while the
// panel's key is missing (its company's key exists), each read looks for it with one call to
// the registry, not one per step of its path.
TEST_F(CoreTest, AQuietRefreshLooksForAMissingSettingsKeyOncePerRead) {
    testreg::CreateKey(HKEY_CURRENT_USER, L"Software\\Movarin");
    // The first Refresh warms everything up, so only the quiet second refresh is counted.
    auto quietOpens = [&] {
        Refresh();
        RegistryCallCount calls;
        EXPECT_TRUE(calls.Watching());
        EXPECT_EQ(0, Refresh());
        return calls.Opens();
    };
    const long missing = quietOpens();
    testreg::CreateKey(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager");
    const long present = quietOpens();  // the key, once found, stays open
    // While the key is missing, each of the two values costs one open per refresh. Once the key
    // exists it stays open, and those opens disappear.
    EXPECT_EQ(2, missing - present) << "\"IconIsSmall\" and \"LastModifiedTime\"";
}

// failure is a pointer to member that selects which HRESULT the fake returns. A failing step keeps
// what the refresh built before it, the system row included, and releases the services. Every
// later refresh creates them again until one succeeds.
TEST_F(CoreTest, AComErrorDropsTheServicesAndKeepsWhatWasDone) {
    struct Case {
        const char* what;
        HRESULT FakeServicesState::*failure;
        int changed;
        size_t rows;
    } cases[] = {
        {"creation fails", &FakeServicesState::createResult, 0, 0},
        {"MemStat fails after the system row was made", &FakeServicesState::memStatResult, 1, 1},
        {"BeginTasks fails after the memory numbers", &FakeServicesState::beginResult, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServicesScope fresh;
        fresh->programs = {MakeProgram(7, 0x70, L"a.exe", L"A")};
        (*fresh).*(c.failure) = E_FAIL;
        TaskManagerCore core;
        tick_ += 1000;
        EXPECT_EQ(c.changed, core.RefreshTasks());
        EXPECT_EQ(c.rows, core.rows().size());
        tick_ += 1000;
        core.RefreshTasks();
        EXPECT_EQ(2, fresh->created) << "the next refresh creates the services again";

        (*fresh).*(c.failure) = S_OK;
        tick_ += 1000;
        core.RefreshTasks();
        EXPECT_EQ(3, fresh->created);
        ASSERT_EQ(2u, core.rows().size());
        EXPECT_EQ(L"A", core.rows()[1]->title);
        tick_ += 1000;
        core.RefreshTasks();
        EXPECT_EQ(3, fresh->created) << "kept once it works";
    }
}

// Both programs have iconColour CLR_INVALID. Each row's icon is compared against the shared icon
// that LoadIconW hands out for resource 205. Shared icons must not be destroyed, while a row
// destroys the icon it holds.
TEST_F(CoreTest, ATaskWithoutIconGetsAnIconOfItsOwn) {
    FakeProgramPtr plain = MakeProgram(10, 0x100, L"plain.exe", L"Plain");
    plain->iconColour = CLR_INVALID;
    FakeProgramPtr other = MakeProgram(20, 0x200, L"other.exe", L"Other");
    other->iconColour = CLR_INVALID;
    services_->programs = {plain, other};
    core_.set_smallIconsForced(false);
    Refresh();
    const HICON shared = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(205));
    ASSERT_TRUE(shared);
    // The field compared depends on the model's current small-icon choice.
    const bool small = core_.IconIsSmall() != 0;
    const HICON first = (small ? Row(1).smallIcon : Row(1).largeIcon).get();
    const HICON second = (small ? Row(2).smallIcon : Row(2).largeIcon).get();
    ASSERT_TRUE(first && second);
    // Each row destroys what it holds: neither may hold the library's shared icon.
    EXPECT_NE(shared, first);
    EXPECT_NE(first, second);

    services_->programs = {other};
    services_->ProgramsChanged();
    Refresh();  // the first row goes and destroys its icon
    ICONINFO info{};
    // GetIconInfo succeeds only on an icon that still exists. It creates copies of both bitmaps,
    // and the caller must delete them.
    ASSERT_TRUE(GetIconInfo(second, &info)) << "the other row's icon is still whole";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    ASSERT_TRUE(GetIconInfo(shared, &info)) << "and so is the library's";
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

}  // namespace
