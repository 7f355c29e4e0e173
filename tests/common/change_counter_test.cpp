// The change counter: raised from every stored form, one step across processes, and never a
// wait for the panels that only read it.
#include "change_counter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "child_process.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "settings_key.h"

namespace {

constexpr wchar_t kLauncherPath[] = L"Software\\Movarin\\Launcher";

std::wstring RaiserPath() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring folder = self;
    folder.resize(folder.find_last_of(L'\\'));
    return folder + L"\\counter_raiser.exe";
}

// A raiser started and not waited for yet; ended by the test.
struct Raiser {
    raii::UniqueHandle process;

    Raiser(const std::wstring& arguments) {
        std::wstring line = L"\"" + RaiserPath() + L"\" " + arguments;
        STARTUPINFOW startup = {sizeof(startup)};
        PROCESS_INFORMATION info = {};
        if (!StartProcess(nullptr, &line[0], FALSE, &startup, &info)) {
            ADD_FAILURE() << "counter_raiser did not start: " << GetLastError();
            return;
        }
        CloseHandle(info.hThread);
        process.reset(info.hProcess);
    }
    DWORD ExitCode(DWORD timeoutMs = 120000) {
        if (!process || WaitForSingleObject(process.get(), timeoutMs) != WAIT_OBJECT_0)
            return ~0u;
        DWORD code = ~0u;
        GetExitCodeProcess(process.get(), &code);
        return code;
    }
};

class ChangeCounterTest : public testing::Test {
protected:
    void SetUp() override { testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\Movarin"); }
};

// Whatever form the counter was left in, a raise goes on from its value as a REG_DWORD; a
// text that holds no count is no count.
TEST_F(ChangeCounterTest, RaiseGoesOnFromTheStoredValue) {
    struct Row {
        const char* what;
        DWORD type;  // 0: nothing stored
        std::wstring text;
        DWORD dword;
        DWORD read;
    };
    const Row rows[] = {
        {"missing", 0, L"", 0, 0},
        {"dword", REG_DWORD, L"", 41, 41},
        {"text of another program", REG_SZ, L"7", 0, 7},
        {"text that is no count", REG_SZ, L"seven", 0, 0},
        {"dword at its top wraps", REG_DWORD, L"", 0xFFFFFFFFu, 0xFFFFFFFFu},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        SetUp();
        if (row.type == REG_DWORD)
            testreg::WriteDword(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", row.dword);
        else if (row.type == REG_SZ)
            testreg::WriteString(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", row.text);

        SettingsKey key(L"Launcher", L"Movarin");
        EXPECT_EQ(row.read, ReadChangeCounter(key));
        DWORD before = 12345;
        ASSERT_EQ(ERROR_SUCCESS, RaiseChangeCounter(key, &before));
        EXPECT_EQ(row.read, before);
        DWORD type = 0;
        std::vector<BYTE> data;
        ASSERT_TRUE(testreg::ReadRaw(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", &type, &data));
        EXPECT_EQ(static_cast<DWORD>(REG_DWORD), type);
        EXPECT_EQ(row.read + 1, testreg::ReadDword(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", 0));
    }
}

// Two programs saving at the same moment: every raise of each counts.
TEST_F(ChangeCounterTest, TwoProgramsRaisingAtOnceEachCount) {
    constexpr DWORD kRaises = 1000;
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", 5);
    const wchar_t gateName[] = L"ChangeCounterTest.Gate";
    raii::UniqueHandle gate(CreateEventW(nullptr, TRUE, FALSE, gateName));
    raii::UniqueHandle ready(CreateSemaphoreW(nullptr, 0, 2, L"ChangeCounterTest.Gate.Ready"));
    ASSERT_TRUE(gate && ready);
    const std::wstring arguments = L"raise " + std::to_wstring(kRaises) + L" " + gateName;
    Raiser first(arguments), second(arguments);
    for (int started = 0; started < 2; ++started)
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready.get(), 60000));
    SetEvent(gate.get());
    EXPECT_EQ(0u, first.ExitCode());
    EXPECT_EQ(0u, second.ExitCode());
    EXPECT_EQ(5 + 2 * kRaises, testreg::ReadDword(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", 0));
}

// A writer that hangs while it raises: another raise gives up after a bounded wait, says so
// and writes nothing, and a panel reads the counter without waiting at all.
TEST_F(ChangeCounterTest, HungWriterStallsNoReaderAndFailsTheNextRaise) {
    testreg::WriteDword(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", 9);
    const wchar_t readyName[] = L"ChangeCounterTest.Held";
    raii::UniqueHandle ready(CreateEventW(nullptr, TRUE, FALSE, readyName));
    ASSERT_TRUE(ready);
    Raiser holder(L"hold " + std::to_wstring(kChangeCounterWaitMs * 3) + L" " + readyName);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready.get(), 30000));

    SettingsKey key(L"Launcher", L"Movarin");
    DWORD start = GetTickCount();
    EXPECT_EQ(9u, ReadChangeCounter(key));
    EXPECT_LT(GetTickCount() - start, kChangeCounterWaitMs / 2);

    start = GetTickCount();
    EXPECT_EQ(ERROR_TIMEOUT, RaiseChangeCounter(key));
    const DWORD waited = GetTickCount() - start;
    EXPECT_GE(waited + 50, kChangeCounterWaitMs);
    EXPECT_LT(waited, kChangeCounterWaitMs * 2);
    EXPECT_EQ(9u, testreg::ReadDword(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", 0));

    EXPECT_EQ(0u, holder.ExitCode());
    EXPECT_EQ(ERROR_SUCCESS, RaiseChangeCounter(key));
    EXPECT_EQ(10u, testreg::ReadDword(HKEY_CURRENT_USER, kLauncherPath, L"cfgid", 0));
}

}  // namespace
