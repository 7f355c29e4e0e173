// A task's icons: each source in its order, the registry caches while the scan runs, copies
// of the icons a window only lends, and a hung program.
#include <gtest/gtest.h>

#include <thread>

#include "owners/module_instance.h"
#include "program_tree.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "task_fixtures.h"

namespace {

constexpr COLORREF kRed = RGB(0xD0, 0x20, 0x20);
constexpr COLORREF kBlue = RGB(0x20, 0x40, 0xD0);
constexpr COLORREF kYellow = RGB(0xE0, 0xC0, 0x10);

// The icon a task hands out, taken over by the caller as the task manager does.
raii::UniqueIcon AskIcon(IMTask3* task, bool small, HRESULT expected = S_OK) {
    long value = 0;
    EXPECT_EQ(expected, small ? task->get_HIconSmall(&value) : task->get_HIcon(&value));
    return raii::UniqueIcon(IconFromValue(value));
}

class TaskIconTest : public testing::Test {
protected:
    void SetUp() override {
        ClearTaskCaches();
        tree_.AddProgram(L"pword.exe");
        tree_.AddProgram(L"pcalc.exe");
        tree_.AddShortcut(L"Start Menu\\Notes.lnk", L"\\Windows\\pnotes.exe");
        tree_.AddShortcut(L"Start Menu\\Letter.lnk", L"\\Windows\\pword.exe");
        tree_.AddFile(L"noicon.exe");
        tree_.AddFile(L"iexplore.exe");
        // Wine's registry lacks the ".exe" type that maps to "exefile", whose shell icon is
        // the program's own.
        testreg::WriteString(HKEY_CLASSES_ROOT, L".exe", L"", L"exefile");
    }
    void TearDown() override { ClearTaskCaches(); }

    // A cache whose first scan has ended.
    raii::ComPtr<IMNameCache4> ScannedCache() {
        auto cache = NewNameCache();
        cache->GetIconAndPath(nullptr, nullptr, nullptr);
        EXPECT_TRUE(WaitForScanEnd());
        return cache;
    }

    ProgramTree tree_;
};

TEST_F(TaskIconTest, SourcesInTheirOrder) {
    auto cache = ScannedCache();
    testprog::RunningProgram program(testprog::BesideTest(L"pword.exe"), L"Draft");
    ASSERT_TRUE(program.started());
    raii::UniqueIcon redClass(SolidIcon(32, kRed)), blueBig(SolidIcon(32, kBlue)),
        yellowSmall(SolidIcon(16, kYellow));
    IconWindow classIcon(L"", redClass.get(), blueBig.get(), yellowSmall.get());
    IconWindow messageIcons(L"", nullptr, blueBig.get(), yellowSmall.get());
    IconWindow noIcons(L"", nullptr, nullptr, nullptr);
    raii::UniqueIcon browser(CopyIcon(LoadIconW(ThisModule(), MAKEINTRESOURCEW(205))));
    const IconLook browserLook = LookOf(browser.get());
    ASSERT_NE(0, browserLook.side) << "the library's browser icon";

    const COLORREF kAny = 0xFFFFFFFF;  // an icon of the shell's own
    struct Row {
        const char* what;
        const wchar_t* name;
        bool withCache;
        long pid;
        HWND window;
        bool small;
        int side;  // 0: no icon
        COLORREF centre;
    } rows[] = {
        {"program file the cache names", L"pcalc.exe", true, 0, nullptr, false, 32, kProgramGreen},
        {"... small", L"pcalc.exe", true, 0, nullptr, true, 16, kProgramGreen},
        {"shortcut the cache names", L"pnotes.exe", true, 0, nullptr, false, 32, kAny},
        {"the process's program file", nullptr, false, static_cast<long>(program.pid()), nullptr,
         false, 32, kProgramGreen},
        {"class icon when the file has none", L"noicon.exe", true, 0, classIcon.get(), false, 32,
         kRed},
        {"WM_GETICON without a class icon", L"noicon.exe", true, 0, messageIcons.get(), false, 32,
         kBlue},
        {"small: WM_GETICON", L"noicon.exe", true, 0, classIcon.get(), true, 16, kYellow},
        {"a file without icon and no window icon: the shell's", L"noicon.exe", true, 0,
         noIcons.get(), false, 32, kAny},
        {"browser without icon: the library's", L"iexplore.exe", true, 0, nullptr, false,
         browserLook.side, browserLook.centre},
        {"no source at all", nullptr, false, 0, nullptr, false, 0, 0},
        {"window without icons, no file", nullptr, false, 0, noIcons.get(), true, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        auto task = NewTask({r.pid, r.window, r.name, r.withCache ? cache.get() : nullptr});
        raii::UniqueIcon icon = AskIcon(task.get(), r.small);
        const IconLook look = LookOf(icon.get());
        EXPECT_EQ(r.side, look.side);
        if (r.side && r.centre != kAny) {
            EXPECT_EQ(r.centre, look.centre);
        }
        long inProgress = -1;
        task->get_IsIconInProgress(&inProgress);
        EXPECT_EQ(0, inProgress);
    }
    EXPECT_EQ(E_POINTER, NewTask({})->get_HIcon(nullptr));
}

// The window's icons belong to the window: the caller destroys what it gets, so it gets
// copies.
TEST_F(TaskIconTest, WindowIconsAreHandedOutAsCopies) {
    raii::UniqueIcon redClass(SolidIcon(32, kRed)), blueBig(SolidIcon(32, kBlue)),
        yellowSmall(SolidIcon(16, kYellow));
    IconWindow classIcon(L"", redClass.get(), nullptr, yellowSmall.get());
    IconWindow messageIcon(L"", nullptr, blueBig.get(), nullptr);
    struct Row {
        HWND window;
        bool small;
        HICON lent;
    } rows[] = {{classIcon.get(), false, redClass.get()},
                {classIcon.get(), true, yellowSmall.get()},
                {messageIcon.get(), false, blueBig.get()}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "small " << r.small);
        auto task = NewTask({0, r.window, nullptr, nullptr});
        for (int round = 0; round < 2; ++round) {
            raii::UniqueIcon icon = AskIcon(task.get(), r.small);
            ASSERT_TRUE(icon);
            EXPECT_NE(r.lent, icon.get());
            icon.reset();
            EXPECT_EQ(LookOf(r.lent).side, r.small ? 16 : 32) << "the window's icon lives on";
        }
    }
}

TEST_F(TaskIconTest, BrowserIconIsACopy) {
    auto cache = ScannedCache();
    auto task = NewTask({0, nullptr, L"iexplore.exe", cache.get()});
    HICON shared = LoadIconW(ThisModule(), MAKEINTRESOURCEW(205));
    raii::UniqueIcon icon = AskIcon(task.get(), false);
    ASSERT_TRUE(icon);
    EXPECT_NE(shared, icon.get());
}

// While the scan runs the name cache answers nothing; the icon path comes from the registry
// caches that an earlier answer left. Once the scan has ended, answers are cached again,
// under the title key when the cache knows the window's title.
TEST_F(TaskIconTest, RegistryCachesAnswerDuringTheScan) {
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\Movarin\\MovarinTaskCachePath2",
                         L"pword.exe", tree_.DevicePath(L"pword.exe"));
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\MovarinTaskCacheIcon2",
                        L"pword.exe", 2);
    // A path under no name at all (the key's default value) belongs to no program.
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\Movarin\\MovarinTaskCachePath2", L"",
                         tree_.DevicePath(L"pword.exe"));
    IconWindow letter(L"Letter", nullptr, nullptr, nullptr);
    auto cache = NewNameCache();  // its first question starts the first scan
    auto nameless = NewTask({0, nullptr, nullptr, cache.get()});
    EXPECT_FALSE(AskIcon(nameless.get(), false));
    long inProgress = 0;
    nameless->get_IsIconInProgress(&inProgress);
    EXPECT_EQ(1, inProgress);

    auto task = NewTask({0, letter.get(), L"pword.exe", cache.get()});
    raii::UniqueIcon icon = AskIcon(task.get(), false);
    task->get_IsIconInProgress(&inProgress);
    EXPECT_EQ(1, inProgress);
    EXPECT_EQ(kProgramGreen, LookOf(icon.get()).centre);
    raii::Bstr multi;
    task->get_MultiProcessName(multi.put());
    EXPECT_EQ(nullptr, multi.get());

    ASSERT_TRUE(WaitForScanEnd());
    icon = AskIcon(task.get(), false);
    EXPECT_TRUE(icon);
    task->get_IsIconInProgress(&inProgress);
    EXPECT_EQ(0, inProgress);
    task->get_MultiProcessName(multi.put());
    EXPECT_STREQ(L"pword.exeletter", multi.c_str());
    EXPECT_EQ(tree_.DevicePath(L"start menu\\letter.lnk"), CachedPath(L"pword.exeletter"));
    EXPECT_EQ(1u, CachedKind(L"pword.exeletter"));
    EXPECT_EQ(L"Letter", CachedTitle(L"pword.exeletter"));
}

// A window whose thread stops reading its messages, as a hung program's does, until it is
// released; the icons that WM_GETICON answers then (any may be null).
class HungWindow {
public:
    HungWindow(HICON big, HICON small)
        : release_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          end_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        raii::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        thread_ = std::thread([this, &ready, big, small] {
            IconWindow window(L"Stuck", nullptr, big, small);
            window_ = window.get();
            SetEvent(ready.get());
            WaitForSingleObject(release_.get(), INFINITE);
            HANDLE end = end_.get();
            while (MsgWaitForMultipleObjects(1, &end, FALSE, INFINITE, QS_ALLINPUT) !=
                   WAIT_OBJECT_0) {
                MSG msg;
                while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
            }
        });
        WaitForSingleObject(ready.get(), 5000);
    }
    ~HungWindow() {
        Release();
        SetEvent(end_.get());
        thread_.join();
    }
    HWND get() const { return window_; }
    // The thread reads its messages again.
    void Release() { SetEvent(release_.get()); }

private:
    raii::UniqueHandle release_, end_;
    std::thread thread_;
    HWND window_ = nullptr;
};

// Reads the messages that came to this thread (the answers of other threads' windows).
void ReadMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A hung program is not waited for: it gives no icon, and its caller goes on at once. Once it
// answers again, its icon comes with a later request. (Wine answers WM_GETICON for a window
// of another process without asking that process, so the hung program here is a thread of
// the test.)
TEST_F(TaskIconTest, AHungProgramIsNotWaitedForAndItsIconComesOnceItAnswers) {
    raii::UniqueIcon blueBig(SolidIcon(32, kBlue)), yellowSmall(SolidIcon(16, kYellow));
    HungWindow hung(blueBig.get(), yellowSmall.get());
    ASSERT_TRUE(hung.get());
    auto task = NewTask({0, hung.get(), nullptr, nullptr});
    for (bool small : {false, true}) {
        SCOPED_TRACE(testing::Message() << "small " << small);
        const DWORD start = GetTickCount();
        EXPECT_FALSE(AskIcon(task.get(), small));
        EXPECT_LT(GetTickCount() - start, 100u) << "the request waited for the hung program";
    }
    hung.Release();
    for (bool small : {false, true}) {
        SCOPED_TRACE(testing::Message() << "small " << small);
        raii::UniqueIcon icon;
        for (int i = 0; i < 200 && !icon; ++i) {
            Sleep(10);
            ReadMessages();
            icon = AskIcon(task.get(), small);
        }
        EXPECT_EQ(small ? kYellow : kBlue, LookOf(icon.get()).centre);
    }
}

}  // namespace
