// The model against the task services as installed: Procwatch.dll registered by regsvr32 and
// created by its programmatic identifier, with stand-in programs running.
#include <gtest/gtest.h>

#include <algorithm>

#include "owners/raii.h"
#include "registry_sandbox.h"
#include "running_program.h"
#include "task_manager_core.h"
#include "test_hooks/tick_source.h"
#include "child_process.h"

namespace {

using testprog::BesideTest;
using testprog::RunningProgram;

// Asks COM whether the programmatic identifier resolves to a class. SetUp checks it both before
// and after running regsvr32, so a registration that is already there starts no extra process.
bool Registered() {
    CLSID clsid{};
    return SUCCEEDED(CLSIDFromProgID(L"Procwatch.MTaskService", &clsid));
}

class ProcwatchRefreshTest : public testing::Test {
protected:
    void SetUp() override {
        const std::wstring dll = BesideTest(L"Procwatch.dll");
        if (GetFileAttributesW(dll.c_str()) == INVALID_FILE_ATTRIBUTES)
            GTEST_SKIP() << "Procwatch.dll is not built";
        // Registration is tried only when it is missing. regsvr32 runs silently and is waited on
        // for at most 60 seconds. A failed start or a timeout is not reported here; the second
        // check below decides whether the test is skipped.
        if (!Registered()) {
            std::wstring line = L"regsvr32.exe /s \"" + dll + L"\"";
            STARTUPINFOW startup = {sizeof(startup)};
            PROCESS_INFORMATION info = {};
            if (StartProcess(nullptr, &line[0], FALSE, &startup, &info)) {
                raii::UniqueHandle process(info.hProcess), thread(info.hThread);
                WaitForSingleObject(process.get(), 60000);
            }
        }
        if (!Registered()) GTEST_SKIP() << "the task services are not registered";
        // Each test starts without the company's settings tree, so values a previous run wrote
        // cannot decide which rows are shown.
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin");
        // The model reads time through this seam. It sees only the fixture's counter, which
        // Refresh advances by one second before every RefreshTasks.
        seams::SetTickSource([this] { return tick_; });
    }
    // Clears the seam so no later test calls into a lambda that captures this destroyed fixture.
    void TearDown() override { seams::SetTickSource(nullptr); }

    int Refresh() {
        tick_ += 1000;
        return core_->RefreshTasks();
    }
    TaskRow* RowTitled(const std::wstring& title) const {
        for (const auto& row : core_->rows())
            if (row->title == title) return row.get();
        return nullptr;
    }

    // Members are built in declaration order and destroyed in reverse. COM is therefore
    // initialised before the model is created and uninitialised only after the model is gone.
    raii::ComInit com_{COINIT_MULTITHREADED};
    raii::UniqueHandle otherMeter_{CreateEventW(nullptr, FALSE, FALSE, L"CpuLoadEvent")};
    DWORD tick_ = 5000000;
    std::unique_ptr<TaskManagerCore> core_ = std::make_unique<TaskManagerCore>();
};

TEST_F(ProcwatchRefreshTest, RunningProgramsBecomeRowsAndEndedOnesGo) {
    auto letter = std::make_unique<RunningProgram>(BesideTest(L"pword.exe"), L"Letter");
    // The embedded quotes keep the two-word title as one argument, and the row's title arrives
    // without them.
    RunningProgram list(BesideTest(L"pnotes.exe"), L"\"Shopping list\"");
    ASSERT_TRUE(letter->started() && list.started());

    // The first refresh finds new rows, so it reports a change.
    EXPECT_EQ(1, Refresh());
    TaskRow* word = RowTitled(L"Letter");
    TaskRow* notes = RowTitled(L"Shopping list");
    ASSERT_TRUE(word && notes);
    EXPECT_EQ(L"pword.exe", word->name);
    EXPECT_EQ(L"pnotes.exe", notes->name);
    EXPECT_EQ(letter->pid(), word->processId);
    EXPECT_EQ(letter->window(), word->window);
    EXPECT_GT(core_->totalMemoryMb(), 0u);
    EXPECT_TRUE(core_->FetchTaskIcon(*word, false));

    // Resetting the owner ends the first pword.exe. The replacement has another title, so the
    // refresh must drop the old row and add a new one.
    letter.reset();  // killed
    letter = std::make_unique<RunningProgram>(BesideTest(L"pword.exe"), L"\"Letter again\"");
    ASSERT_TRUE(letter->started());
    Refresh();
    EXPECT_FALSE(RowTitled(L"Letter"));
    EXPECT_TRUE(RowTitled(L"Letter again"));
    EXPECT_TRUE(RowTitled(L"Shopping list"));
}

// games.exe is not running, so its listed row has no process and reads as hidden, the 0 stored in
// the key.
TEST_F(ProcwatchRefreshTest, AHiddenProgramThatDoesNotRunIsFoundByName) {
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManagerExcludeList",
                        L"games.exe", 0);
    core_->AddExcludedPrograms();
    ASSERT_EQ(1, core_->ListedRowCount());
    EXPECT_EQ(L"games.exe", core_->ListedRow(0).name);
    EXPECT_EQ(0u, core_->ListedRow(0).processId);
    EXPECT_EQ(0, core_->IsTaskShown(core_->ListedRow(0)));
}

}  // namespace
