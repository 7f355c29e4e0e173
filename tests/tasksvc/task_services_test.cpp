// The task list service against stand-in programs: change detection, which windows become
// tasks, one task per icon path and process, the memory status, and task objects by name.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "counted_import.h"
#include "device_state/device_section.h"
#include "name_cache_seams.h"
#include "name_cache_state.h"
#include "program_tree.h"
#include "registry_calls.h"
#include "running_program.h"
#include "task_fixtures.h"
#include "task_services.h"
#include "thread_time.h"
#include "window_set.h"

namespace {

raii::ComPtr<IMTaskServices3> NewServices() {
    raii::ComPtr<IMTaskServices3> services;
    EXPECT_EQ(S_OK, MTaskServices::CreateInstance(IID_IMTaskServices3, services.put_void()));
    return services;
}

struct Seen {
    long pid = 0;
    long window = 0;
    std::wstring name;
    std::wstring title;
};

// Walks the tasks to the end; every task is released again.
std::vector<Seen> Walk(IMTaskServices3* services) {
    std::vector<Seen> seen;
    for (;;) {
        IDispatch* next = reinterpret_cast<IDispatch*>(0x1);
        const HRESULT hr = services->get_NextTask(&next);
        if (hr != S_OK) {
            EXPECT_EQ(S_FALSE, hr);
            EXPECT_EQ(nullptr, next);
            return seen;
        }
        raii::ComPtr<IDispatch> owned = raii::ComPtr<IDispatch>::Attach(next);
        raii::ComPtr<IMTask3> task;
        EXPECT_EQ(S_OK, owned.As(task));
        Seen one;
        task->get_PID(&one.pid);
        task->get_WindowHandle(&one.window);
        raii::Bstr name, title;
        task->get_Name(name.put());
        task->get_Title(title.put());
        one.name = name.c_str();
        one.title = title.c_str();
        seen.push_back(one);
    }
}

std::vector<Seen> TasksOf(const std::vector<Seen>& tasks, DWORD pid) {
    std::vector<Seen> mine;
    for (const Seen& task : tasks)
        if (task.pid == static_cast<long>(pid)) mine.push_back(task);
    return mine;
}

long IsDirty(IMTaskServices3* services) {
    long dirty = -1;
    EXPECT_EQ(S_OK, services->get_IsDirty(&dirty));
    return dirty;
}

class TaskServicesTest : public testing::Test {
protected:
    std::wstring Program() const { return testprog::BesideTest(L"pword.exe"); }
    // A visible window of the test itself: it changes the window set, and is never a task.
    std::unique_ptr<IconWindow> OwnWindow(const wchar_t* text) {
        return std::make_unique<IconWindow>(text, nullptr, nullptr, nullptr);
    }

    // A walk as the task manager makes one at every change of the window set: `own` shown or
    // hidden, then each task's title and icon. Answers how many tasks `counted` takes (by the
    // task's process), or all of them.
    int WalkAfterAChange(IMTaskServices3* services, IconWindow& own,
                         const std::function<bool(long pid)>& counted = nullptr) {
        ShowWindow(own.get(), IsWindowVisible(own.get()) ? SW_HIDE : SW_SHOWNA);
        EXPECT_EQ(S_OK, services->BeginTasks());
        int tasks = 0;
        IDispatch* next = nullptr;
        while (services->get_NextTask(&next) == S_OK) {
            raii::ComPtr<IDispatch> owned = raii::ComPtr<IDispatch>::Attach(next);
            raii::ComPtr<IMTask3> task;
            EXPECT_EQ(S_OK, owned.As(task));
            raii::Bstr title;
            EXPECT_EQ(S_OK, task->get_Title(title.put()));
            long icon = 0;
            EXPECT_EQ(S_OK, task->get_HIconSmall(&icon));
            if (icon) DestroyIcon(IconFromValue(icon));
            long pid = 0;
            task->get_PID(&pid);
            if (!counted || counted(pid)) ++tasks;
        }
        return tasks;
    }

    ProgramTree tree_;
};

TEST_F(TaskServicesTest, ReportsAChangedWindowSetOnce) {
    auto services = NewServices();
    testprog::RunningProgram letter(Program(), L"Letter");
    ASSERT_TRUE(letter.started());
    EXPECT_EQ(S_OK, services->BeginTasks());
    EXPECT_EQ(1, IsDirty(services.get()));
    const std::vector<Seen> mine = TasksOf(Walk(services.get()), letter.pid());
    ASSERT_EQ(1u, mine.size());
    EXPECT_EQ(HandleValue(letter.window()), mine[0].window);
    EXPECT_EQ(L"pword.exe", mine[0].name);
    EXPECT_EQ(L"Letter", mine[0].title);

    EXPECT_EQ(S_FALSE, services->BeginTasks());
    EXPECT_EQ(0, IsDirty(services.get()));
    EXPECT_TRUE(Walk(services.get()).empty()) << "nothing to walk after S_FALSE";

    // One window closes and another opens: the same count, another set.
    testprog::RunningProgram notes(Program(), L"Notes");
    ASSERT_TRUE(notes.started());
    TerminateProcess(letter.process(), 0);
    letter.WaitForExit(5000);
    EXPECT_EQ(S_OK, services->BeginTasks());
    const std::vector<Seen> after = Walk(services.get());
    EXPECT_TRUE(TasksOf(after, letter.pid()).empty());
    EXPECT_EQ(1u, TasksOf(after, notes.pid()).size());
}

TEST_F(TaskServicesTest, SystemProgramsUntitledAndOwnWindowsAreNoTasks) {
    const std::wstring folder = testprog::BesideTest(L"");
    std::vector<std::unique_ptr<testprog::RunningProgram>> system;
    for (const wchar_t* name : {L"GWES.exe", L"Home.EXE", L"device.exe"}) {
        const std::wstring copy = folder + name;
        ASSERT_TRUE(CopyFileW(Program().c_str(), copy.c_str(), FALSE));
        system.push_back(std::make_unique<testprog::RunningProgram>(copy, L"System"));
        ASSERT_TRUE(system.back()->started());
    }
    testprog::RunningProgram untitled(Program(), L"\"\" Named", 2);
    ASSERT_TRUE(untitled.started());
    auto own = OwnWindow(L"Mine");

    auto services = NewServices();
    EXPECT_EQ(S_OK, services->BeginTasks());
    const std::vector<Seen> tasks = Walk(services.get());
    for (const auto& program : system)
        EXPECT_TRUE(TasksOf(tasks, program->pid()).empty());
    EXPECT_TRUE(TasksOf(tasks, GetCurrentProcessId()).empty());
    const std::vector<Seen> named = TasksOf(tasks, untitled.pid());
    ASSERT_EQ(1u, named.size());
    EXPECT_EQ(L"Named", named[0].title);
    for (const wchar_t* name : {L"GWES.exe", L"Home.EXE", L"device.exe"}) {
        system.clear();
        DeleteFileW((folder + name).c_str());
    }
}

// Windows of one process whose titles lead to the same icon path make one task; while the
// scan runs every titled window is a task.
TEST_F(TaskServicesTest, OneTaskPerIconPathAndProcess) {
    tree_.AddProgram(L"pword.exe");
    tree_.AddShortcut(L"Start Menu\\Alpha.lnk", L"\\Windows\\pword.exe");
    tree_.AddShortcut(L"Start Menu\\Beta.lnk", L"\\Windows\\pword.exe");
    testprog::RunningProgram program(Program(), L"Alpha Beta Alpha Beta Alpha Beta", 6);
    ASSERT_TRUE(program.started());

    auto services = NewServices();
    namecache::HoldScanForTests(true);
    EXPECT_EQ(S_OK, services->BeginTasks());
    long scanning = 0;
    services->get_IsIconInProgress(&scanning);
    EXPECT_EQ(1, scanning);
    EXPECT_EQ(6u, TasksOf(Walk(services.get()), program.pid()).size());

    namecache::HoldScanForTests(false);
    ASSERT_TRUE(WaitForScanEnd());
    services->get_IsIconInProgress(&scanning);
    EXPECT_EQ(0, scanning);
    auto own = OwnWindow(L"Change");
    EXPECT_EQ(S_OK, services->BeginTasks());
    std::map<std::wstring, int> byTitle;
    for (const Seen& task : TasksOf(Walk(services.get()), program.pid())) ++byTitle[task.title];
    EXPECT_EQ((std::map<std::wstring, int>{{L"Alpha", 1}, {L"Beta", 1}}), byTitle);
}

// A program whose window titles name its documents, started again and again: every new title
// used to start a full scan of the program folder, and while each scan ran the program's
// windows made a task each. With the folder as the first scan left it, no start scans again,
// and each start's windows, all of one program file, make one task.
TEST_F(TaskServicesTest, NewWindowTitlesStartNoScan) {
    tree_.AddProgram(L"pword.exe");
    auto services = NewServices();
    services->BeginTasks();  // its first question to the name cache starts the first scan
    ASSERT_TRUE(WaitForScanEnd());
    for (int start = 0; start < 8; ++start) {
        SCOPED_TRACE(testing::Message() << "start " << start);
        const std::wstring letter = L"Letter" + std::to_wstring(start);
        testprog::RunningProgram program(Program(), letter + L"a " + letter + L"b " + letter + L"c",
                                         3);
        ASSERT_TRUE(program.started());
        EXPECT_EQ(S_OK, services->BeginTasks());
        const std::vector<Seen> tasks = TasksOf(Walk(services.get()), program.pid());
        long scanning = -1;
        services->get_IsIconInProgress(&scanning);
        EXPECT_EQ(0, scanning) << "a scan for new titles";
        EXPECT_EQ(1u, tasks.size());
    }
}

// The window manager's enumeration, which also lists the child windows of the windows of
// process gListChildrenOf.
DWORD gListChildrenOf = 0;
struct Enumeration {
    WNDENUMPROC take;
    LPARAM param;
};
BOOL CALLBACK PassChild(HWND window, LPARAM param) {
    const Enumeration& e = *reinterpret_cast<Enumeration*>(param);

    e.take(window, e.param);
    return TRUE;
}
BOOL CALLBACK PassWithChildren(HWND window, LPARAM param) {
    const Enumeration& e = *reinterpret_cast<Enumeration*>(param);
    e.take(window, e.param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == gListChildrenOf) EnumChildWindows(window, PassChild, param);
    return TRUE;
}
BOOL WINAPI EnumerateWithChildren(WNDENUMPROC take, LPARAM param) {
    Enumeration e = {take, param};
    return EnumWindows(PassWithChildren, reinterpret_cast<LPARAM>(&e));
}

// A window that is a child of another listed window of its program is no task. The window
// manager lists top-level windows only: an enumeration that also lists child windows shows
// the rule. The scan is held, so that every other titled window is a task.
TEST_F(TaskServicesTest, AChildOfAListedWindowIsNoTask) {
    testprog::RunningProgram program(Program(), L"-child Letter");
    ASSERT_TRUE(program.started());
    for (int i = 0; i < 500 && !FindWindowExW(program.window(), nullptr, nullptr, L"Child"); ++i)
        Sleep(10);
    ASSERT_TRUE(FindWindowExW(program.window(), nullptr, nullptr, L"Child"));
    auto services = NewServices();
    namecache::HoldScanForTests(true);
    gListChildrenOf = program.pid();
    SetWindowEnumerationForTests(EnumerateWithChildren);
    EXPECT_EQ(S_OK, services->BeginTasks());
    const std::vector<Seen> tasks = TasksOf(Walk(services.get()), program.pid());
    SetWindowEnumerationForTests(nullptr);
    namecache::HoldScanForTests(false);
    ASSERT_EQ(1u, tasks.size());
    EXPECT_EQ(L"Letter", tasks[0].title);
}

// What a walk costs follows the windows, not how many of them one program shows: 240 windows
// of one program take about as long as 240 spread over 8 programs. The cost is the calling
// thread's processor time, which a machine busy with other work does not stretch, of the
// fastest of three walks; the two take turns three times. The scan is held, so that every
// titled window is a task in both and the name cache answers at once.
TEST_F(TaskServicesTest, AWalkCostsNoMoreWhenOneProgramShowsAllTheWindows) {
    constexpr int kWindows = 240;
    constexpr int kRounds = 3;
    auto services = NewServices();
    namecache::HoldScanForTests(true);
    auto own = OwnWindow(L"Change");
    // Walks after a change over the windows of `programs` programs; adds the fastest's cost to
    // `ms`, and gives the tasks of the last.
    auto walks = [&](int programs, int* tasks, double* ms) {
        const auto running = testprog::StartProgramsWithWindows(kWindows, programs, L"Window");
        EXPECT_FALSE(running.empty());
        double fastest = 1e9;
        for (int i = 0; i < 3; ++i) {
            ShowWindow(own->get(), IsWindowVisible(own->get()) ? SW_HIDE : SW_SHOWNA);
            const double start = ThreadProcessorMs();
            EXPECT_EQ(S_OK, services->BeginTasks());
            *tasks = 0;
            IDispatch* task = nullptr;
            while (services->get_NextTask(&task) == S_OK) {
                task->Release();
                ++*tasks;
            }
            fastest = std::min(fastest, ThreadProcessorMs() - start);
        }
        *ms += fastest;
    };
    int oneTasks = 0, spreadTasks = 0;
    double oneMs = 0, spreadMs = 0;
    for (int round = 0; round < kRounds; ++round) {
        walks(1, &oneTasks, &oneMs);
        walks(8, &spreadTasks, &spreadMs);
    }
    namecache::HoldScanForTests(false);
    EXPECT_EQ(kWindows, oneTasks);
    EXPECT_EQ(kWindows, spreadTasks);
    // Wine counts a thread's time in the system's 10 ms clock ticks: a walk shorter than one
    // may count as none in one layout and as a tick in the other.
    constexpr double kTickMs = 10;
    EXPECT_LE(oneMs, 2 * spreadMs + kRounds * kTickMs) << oneMs / kRounds << " ms a walk in one program, "
                                   << spreadMs / kRounds << " ms in 8";
}

// The task manager's way with the services: at every change of the window set a walk, and
// each task's title and icon. Once the caches hold what the programs show, a walk writes
// nothing and opens no key: the caches write a value only when it differs from the stored
// one, and keep their keys open.
TEST_F(TaskServicesTest, WalksOfUnchangedProgramsWriteNoCacheValue) {
    tree_.AddProgram(L"pword.exe");
    tree_.AddProgram(L"pnotes.exe");
    tree_.AddShortcut(L"Programs\\Word.lnk", L"\\ptree\\windows\\pword.exe");
    ClearTaskCaches();
    const auto running = testprog::StartProgramsWithWindows(2, 2, L"Letter");
    ASSERT_FALSE(running.empty());
    auto services = NewServices();
    auto own = OwnWindow(L"Change");
    auto walk = [&] { return WalkAfterAChange(services.get(), *own); };
    walk();  // starts the scan
    ASSERT_TRUE(WaitForScanEnd());
    walk();  // the first after the scan stores the icons it found
    ASSERT_FALSE(CachedPath(L"pword.exe").empty());
    ASSERT_EQ(L"Letter 2", CachedTitle(L"pnotes.exe"));

    const ULONGLONG written = TaskCachesLastWritten();
    RegistryCallCount calls;
    ASSERT_TRUE(calls.Watching());
    int tasks = 0;
    for (int i = 0; i < 5; ++i) tasks += walk();
    EXPECT_GE(tasks, 5 * 2);
    EXPECT_EQ(0, calls.Writes()) << "values written in 5 walks";
    EXPECT_EQ(0, calls.Opens()) << "keys opened in 5 walks";
    EXPECT_EQ(written, TaskCachesLastWritten()) << "the caches written to in 5 walks";

    // The desktop's unregistration deletes the caches under the keys held open: the next
    // walk makes them again.
    ClearTaskCaches();
    walk();
    EXPECT_EQ(L"Letter 2", CachedTitle(L"pnotes.exe"));
    EXPECT_FALSE(CachedPath(L"pword.exe").empty());
}

// Copies of one program, each with a document of its own, share one title value: their
// walks wrote it in turn, one write a copy a walk, whenever anything showed or hid. A title
// is written when a window's title changes, and then only when it differs from the stored.
TEST_F(TaskServicesTest, CopiesOfOneProgramWriteATitleOnlyWhenOneChanges) {
    constexpr int kCopies = 3;
    tree_.AddProgram(L"pword.exe");
    testprog::RunningPrograms copies;
    for (int i = 1; i <= kCopies; ++i) {
        copies.push_back(std::make_unique<testprog::RunningProgram>(
            Program(), L"\"Doc " + std::to_wstring(i) + L"\""));
        ASSERT_TRUE(copies.back()->started());
    }
    auto services = NewServices();
    auto own = OwnWindow(L"Change");
    auto walk = [&] {
        return WalkAfterAChange(services.get(), *own, [&](long pid) {
            for (const auto& copy : copies)
                if (copy->pid() == DWORD(pid)) return true;
            return false;
        });
    };
    walk();  // starts the scan
    ASSERT_TRUE(WaitForScanEnd());
    ASSERT_EQ(kCopies, walk());
    ASSERT_EQ(0u, CachedTitle(L"pword.exe").find(L"Doc "));
    ASSERT_FALSE(CachedPath(L"pword.exe").empty());

    RegistryCallCount calls;
    ASSERT_TRUE(calls.Watching());
    const ULONGLONG written = TaskCachesLastWritten();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(kCopies, walk());
    EXPECT_EQ(0, calls.Writes()) << "values written in 5 walks";
    EXPECT_EQ(written, TaskCachesLastWritten()) << "the caches written to in 5 walks";

    // A copy's document changes: its title is the program's once, and stays so.
    SetWindowTextW(copies[1]->window(), L"Doc 2 (edited)");
    calls.Reset();
    for (int i = 0; i < 5; ++i) walk();
    EXPECT_EQ(1, calls.Writes()) << "values written in 5 walks";
    EXPECT_EQ(L"Doc 2 (edited)", CachedTitle(L"pword.exe"));
}

// What this program's own code asks the window manager about a window's showing, however it
// asks: its style, its visibility, its class.
struct StyleReads : CountedImport<StyleReads, decltype(&GetWindowLongW)> {
    StyleReads() : CountedImport(L"user32.dll", "GetWindowLongW") {}
};
struct StylePtrReads : CountedImport<StylePtrReads, decltype(&GetWindowLongPtrW)> {
    StylePtrReads() : CountedImport(L"user32.dll", "GetWindowLongPtrW") {}
};
struct VisibilityReads : CountedImport<VisibilityReads, decltype(&IsWindowVisible)> {
    VisibilityReads() : CountedImport(L"user32.dll", "IsWindowVisible") {}
};
struct ClassReads : CountedImport<ClassReads, decltype(&GetClassNameW)> {
    ClassReads() : CountedImport(L"user32.dll", "GetClassNameW") {}
};

// A BeginTasks that finds nothing changed asks the window manager about every window that may
// show, so that its hiding is noticed, and about no other: a program adds its one window, not
// the default IME window that Wine makes for its thread nor its message-only windows.
TEST_F(TaskServicesTest, AQuietBeginTasksReadsTheStylesOfTheWindowsThatMayShow) {
    constexpr int kPrograms = 6;
    auto services = NewServices();
    auto quietReads = [&] {
        services->BeginTasks();  // takes in what changed
        StyleReads styles;
        StylePtrReads stylePtrs;
        VisibilityReads visibility;
        ClassReads classes;
        EXPECT_TRUE(styles.Watching() || stylePtrs.Watching() || visibility.Watching());
        EXPECT_EQ(S_FALSE, services->BeginTasks());
        return styles.Take() + stylePtrs.Take() + visibility.Take() + classes.Take();
    };
    const long before = quietReads();
    const auto running = testprog::StartProgramsWithWindows(kPrograms, kPrograms, L"Window");
    ASSERT_FALSE(running.empty());
    EXPECT_EQ(kPrograms, quietReads() - before);
}

TEST_F(TaskServicesTest, EachTaskCarriesOneReference) {
    testprog::RunningProgram program(Program(), L"Letter");
    ASSERT_TRUE(program.started());
    auto services = NewServices();
    ASSERT_EQ(S_OK, services->BeginTasks());
    IDispatch* task = nullptr;
    int handedOut = 0;
    while (services->get_NextTask(&task) == S_OK) {
        ++handedOut;
        EXPECT_EQ(0u, task->Release());
    }
    EXPECT_GE(handedOut, 1);

    IDispatch* byName = nullptr;
    ASSERT_EQ(S_OK, services->GetTaskByExeName(raii::Bstr(L"pword.exe").get(), &byName));
    EXPECT_EQ(0u, byName->Release());
}

TEST_F(TaskServicesTest, TaskByExecutableName) {
    auto services = NewServices();
    raii::ComPtr<IDispatch> made;
    ASSERT_EQ(S_OK, services->GetTaskByExeName(raii::Bstr(L"PWord.exe").get(), made.put()));
    raii::ComPtr<IMTask3> task;
    ASSERT_EQ(S_OK, made.As(task));
    raii::Bstr name;
    task->get_Name(name.put());
    EXPECT_STREQ(L"PWord.exe", name.c_str()) << "exactly as given";
    long pid = -1, window = -1, memBase = -1, hiRes = -1;
    task->get_PID(&pid);
    task->get_WindowHandle(&window);
    task->get_MemBase(&memBase);
    task->get_HiRes(&hiRes);
    EXPECT_EQ(0, pid + window + memBase + hiRes);
    raii::ComPtr<IDispatch> cache;
    task->get_NameCache(cache.put());
    EXPECT_TRUE(cache) << "the service's name cache";
    EXPECT_EQ(S_FALSE, task->Terminate()) << "nothing to close";
    EXPECT_EQ(E_POINTER, services->GetTaskByExeName(nullptr, nullptr));
}

TEST_F(TaskServicesTest, MemoryStatusOfTheDevice) {
    device::Section memory(L"Memory");
    memory.Clear();
    memory.WriteDword(L"TotalPhysKB", 65536);
    memory.WriteDword(L"AvailPhysKB", 16384);
    auto services = NewServices();
    long total = 0, free = 0, percent = 0;
    EXPECT_EQ(S_OK, services->MemStat(&total, &free, &percent));
    EXPECT_EQ(64 * 1024 * 1024, total);
    EXPECT_EQ(16 * 1024 * 1024, free);
    EXPECT_EQ(25, percent);
    memory.WriteDword(L"MemoryLoad", 120);  // a load above 100 counts as 100
    EXPECT_EQ(S_OK, services->MemStat(&total, &free, &percent));
    EXPECT_EQ(0, percent);
    EXPECT_EQ(E_POINTER, services->MemStat(&total, nullptr, &percent));
    memory.Clear();
}

BOOL WINAPI FailWithoutCode(WNDENUMPROC, LPARAM) {
    SetLastError(0);
    return FALSE;
}

BOOL WINAPI FailDenied(WNDENUMPROC, LPARAM) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// A failed enumeration is a failure even when it left no error code; nothing else changes.
TEST_F(TaskServicesTest, FailedEnumerationIsAFailure) {
    testprog::RunningProgram program(Program(), L"Letter");
    ASSERT_TRUE(program.started());
    auto services = NewServices();
    ASSERT_EQ(S_OK, services->BeginTasks());
    Walk(services.get());
    struct Row {
        WindowEnumeration enumerate;
        HRESULT hr;
    } rows[] = {{FailWithoutCode, E_FAIL}, {FailDenied, HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED)}};
    for (const Row& r : rows) {
        SetWindowEnumerationForTests(r.enumerate);
        EXPECT_EQ(r.hr, services->BeginTasks());
        SetWindowEnumerationForTests(nullptr);
        EXPECT_EQ(0, IsDirty(services.get()));
        EXPECT_EQ(S_FALSE, services->BeginTasks()) << "the stored window set stays";
    }
}

TEST_F(TaskServicesTest, NullOutPointers) {
    auto services = NewServices();
    EXPECT_EQ(E_POINTER, services->get_NextTask(nullptr));
    EXPECT_EQ(E_POINTER, services->get_IsDirty(nullptr));
    EXPECT_EQ(E_POINTER, services->get_IsIconInProgress(nullptr));
    EXPECT_EQ(E_NOTIMPL, services->put_IsDirty(1));
    EXPECT_EQ(E_NOTIMPL, services->put_IsIconInProgress(1));
    EXPECT_EQ(S_OK, services->Init());
}

}  // namespace
