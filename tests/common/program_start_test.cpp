/*
 * Tests RunInstalledProgram. It takes the folder from the InstallFolder value under the product's
 * install key, joins that folder with the program name, quotes the joined path at the head of the
 * command line and starts it. It returns an HRESULT and, on failure, a "Failed run" text;
 * RunInstalledProgramOrReport also shows that text in a message box. Message boxes always go to a
 * recording hook. Starts go to a recording hook only when a test installs one; otherwise a real
 * process is created, which the real-start tests rely on. CeGetModuleFileName is checked against
 * GetModuleFileNameW for the current process.
 */
#include "program_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ce_calls/ce_process.h"
#include "owners/raii.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "text_file.h"

namespace {

// The key that SetFolder writes and key_ reads. SetUp deletes its parent tree, so no folder is set
// unless the test sets one.
constexpr wchar_t kInstallKey[] = L"Software\\MovarinLauncher\\Launcher";

struct StartRecord {
    std::wstring application;
    std::wstring commandLine;
};

struct ShownBox {
    std::wstring text, caption;
    UINT type;
};

class ProgramStartTest : public testing::Test {
protected:
    void SetUp() override {
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        // Every box is recorded and answered with IDOK.
        seams::SetMessageBoxHook([this](HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
            boxes_.push_back({text, caption, type});
            return IDOK;
        });
    }
    // Both hooks are removed, so a test that never calls RecordStarts starts real processes.
    void TearDown() override {
        seams::SetMessageBoxHook(nullptr);
        seams::SetProgramStartHook(nullptr);
    }

    void SetFolder(const std::wstring& folder) {
        testreg::WriteString(HKEY_CURRENT_USER, kInstallKey, L"InstallFolder", folder);
    }

    // Records every start; answers with `result` and `error`.
    void RecordStarts(BOOL result, DWORD error) {
        // SetLastError runs just before the hook returns, so RunInstalledProgram takes this row's
        // code as the failure reason. The PROCESS_INFORMATION record is left untouched.
        seams::SetProgramStartHook([this, result, error](const wchar_t* app, const wchar_t* line,
                                                         PROCESS_INFORMATION*) {
            starts_.push_back({app, line});
            SetLastError(error);
            return result;
        });
    }

    SettingsKey key_{L"Launcher", L"MovarinLauncher"};
    std::vector<StartRecord> starts_;
    std::vector<ShownBox> boxes_;
};

TEST_F(ProgramStartTest, PathIsTheProgramAndArgumentsFollowItQuoted) {
    SetFolder(L"C:\\Program Files\\Tilegrid");
    RecordStarts(TRUE, 0);
    StartedProgram started;
    std::wstring error = L"untouched";
    // With arguments, the command line is the quoted path, one space, then the arguments. With
    // nullptr it is the quoted path alone. On success the error text is left as it was.
    EXPECT_EQ(S_OK, RunInstalledProgram(key_, L"Tilerun.exe", L"about", &started, &error));
    EXPECT_EQ(S_OK, RunInstalledProgram(key_, L"Tilerun.exe", nullptr, &started, &error));
    ASSERT_EQ(2u, starts_.size());
    EXPECT_EQ(L"C:\\Program Files\\Tilegrid\\Tilerun.exe", starts_[0].application);
    EXPECT_EQ(L"\"C:\\Program Files\\Tilegrid\\Tilerun.exe\" about", starts_[0].commandLine);
    EXPECT_EQ(L"\"C:\\Program Files\\Tilegrid\\Tilerun.exe\"", starts_[1].commandLine);
    EXPECT_EQ(L"untouched", error);
    EXPECT_TRUE(boxes_.empty());
}

TEST_F(ProgramStartTest, MissingArgumentsAreInvalid) {
    StartedProgram started;
    // A null record or a null program name gives E_INVALIDARG, and the error pointer may be null
    // here.
    EXPECT_EQ(E_INVALIDARG, RunInstalledProgram(key_, L"Tilerun.exe", L"", nullptr, nullptr));
    EXPECT_EQ(E_INVALIDARG, RunInstalledProgram(key_, nullptr, L"", &started, nullptr));
}

// Every failure reads as a failure: the system's code becomes 0x8007xxxx, and a start that
// fails without any code is E_FAIL rather than S_OK.
TEST_F(ProgramStartTest, FailureCodesAndReport) {
    SetFolder(L"\\Windows");
    struct Row {
        DWORD error;
        HRESULT expected;
        const wchar_t* text;
    } rows[] = {
        {ERROR_FILE_NOT_FOUND, HRESULT(0x80070002), L"Failed run \\Windows\\x.exe with error 2"},
        {0, E_FAIL, L"Failed run \\Windows\\x.exe with error 0"},
        {0x12345, HRESULT(0x80072345), L"Failed run \\Windows\\x.exe with error 12345"},
        {0x8007000E, HRESULT(0x8007000E), L"Failed run \\Windows\\x.exe with error 8007000e"},
    };
    // Worked: code 2 becomes 0x80070002. Code 0x12345 keeps its low 16 bits, 0x2345, which gives
    // 0x80072345. 0x8007000E is already an HRESULT and passes through unchanged. Code 0 gives
    // E_FAIL. The text prints the raw code in lower-case hex, without 0x.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.error);
        // The hook is replaced for each row so that it sets this row's code.
        RecordStarts(FALSE, r.error);
        boxes_.clear();
        StartedProgram started;
        std::wstring error;
        EXPECT_EQ(r.expected, RunInstalledProgram(key_, L"x.exe", nullptr, &started, &error));
        EXPECT_EQ(r.text, error);
        // The reporting variant returns the same code and shows exactly one box with the same
        // text, caption and style.
        EXPECT_EQ(r.expected, RunInstalledProgramOrReport(key_, L"x.exe", nullptr, &started));
        ASSERT_EQ(1u, boxes_.size());
        EXPECT_EQ(r.text, boxes_[0].text);
        EXPECT_EQ(L"Movarin Error", boxes_[0].caption);
        EXPECT_EQ(UINT(MB_ICONHAND | MB_OK), boxes_[0].type);
    }
}

TEST_F(ProgramStartTest, QuoteInPathIsRefusedBeforeAnythingRuns) {
    // A quote inside the folder would end the quoted path early. The call is refused, and the
    // empty starts_ shows the start hook was never reached.
    SetFolder(L"C:\\Suite\" \"C:\\windows\\system32");
    RecordStarts(TRUE, 0);
    StartedProgram started;
    std::wstring error;
    EXPECT_EQ(HRESULT(0x8007007B), RunInstalledProgram(key_, L"cmd.exe", nullptr, &started, &error));
    EXPECT_TRUE(starts_.empty());
}

// No start hook is installed, so a real start fails with ERROR_FILE_NOT_FOUND, giving 0x80070002,
// and the record holds no process handle.
TEST_F(ProgramStartTest, MissingProgramReallyFails) {
    SetFolder(L"C:\\windows");
    StartedProgram started;
    EXPECT_EQ(HRESULT(0x80070002),
              RunInstalledProgramOrReport(key_, L"no such program.exe", L"x", &started));
    EXPECT_FALSE(started.process);
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(L"Failed run C:\\windows\\no such program.exe with error 2", boxes_[0].text);
}

// The running test program's folder, cut at the last backslash; start_probe.exe is expected to be
// there.
std::wstring ModuleFolder() {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path = self;
    return path.substr(0, path.rfind(L'\\'));
}

// A real start of a tiny program from a folder whose name has spaces. Its arguments begin
// with another program's path, which must not be what runs.
TEST_F(ProgramStartTest, StartsProgramFromFolderWithSpaces) {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"Movarin Start Probe";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring program = folder + L"\\probe.exe";
    ASSERT_TRUE(CopyFileW((ModuleFolder() + L"\\start_probe.exe").c_str(), program.c_str(), FALSE));
    // Any .out file left from an earlier run is deleted, so its stale content cannot pass the
    // check at the end.
    DeleteFileW((program + L".out").c_str());
    SetFolder(folder);

    // Raw copies of both handles, kept past the record's scope so the test can check afterwards
    // that the record closed them.
    HANDLE process = nullptr, thread = nullptr;
    {
        StartedProgram started;
        std::wstring error;
        ASSERT_EQ(S_OK, RunInstalledProgram(key_, L"probe.exe",
                                            L"\"C:\\windows\\system32\\cmd.exe\" /c \"two words\"",
                                            &started, &error))
            << std::string(error.begin(), error.end());
        ASSERT_TRUE(started.process);
        ASSERT_TRUE(started.thread);
        EXPECT_NE(0u, started.processId);
        ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(started.process.get(), 10000));
        DWORD exitCode = 0;
        GetExitCodeProcess(started.process.get(), &exitCode);
        // Exit code 42 is how the test tells the probe ran rather than cmd.exe.
        EXPECT_EQ(42u, exitCode) << "the probe ran, not the program named in the arguments";
        process = started.process.get();
        thread = started.thread.get();
        DWORD flags = 0;
        EXPECT_TRUE(GetHandleInformation(process, &flags)) << "open while the record lives";
    }
    // The record closed both handles when it went away.
    DWORD flags = 0;
    EXPECT_FALSE(GetHandleInformation(process, &flags));
    EXPECT_FALSE(GetHandleInformation(thread, &flags));

    const auto seen = ReadTextFile(nullptr, (program + L".out").c_str(), false);
    ASSERT_TRUE(seen.has_value());
    // The probe wrote one line per argument: its own path, then cmd's path without quotes, then
    // "/c", then "two words" as a single argument. So the arguments reached it exactly as passed.
    EXPECT_EQ(program + L"\nC:\\windows\\system32\\cmd.exe\n/c\ntwo words\n", *seen);
    EXPECT_TRUE(boxes_.empty());
}

// The target names the program of a process handle as GetModuleFileName does for a module:
// cut to the caller's buffer, with a NUL.
TEST(ProcessProgramFile, NamedFromAProcessHandle) {
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring expected = self;
    raii::UniqueHandle process(
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, GetCurrentProcessId()));
    ASSERT_TRUE(process);

    wchar_t path[MAX_PATH];
    // Filled with '#' so that untouched characters show where writing stopped.
    std::fill_n(path, MAX_PATH, L'#');
    EXPECT_EQ(expected.size(), CeGetModuleFileName(process.get(), path, MAX_PATH));
    EXPECT_EQ(expected, path);

    std::fill_n(path, MAX_PATH, L'#');
    SetLastError(0);
    // With room for 6 characters, the call returns 6, sets ERROR_INSUFFICIENT_BUFFER, and writes 5
    // characters and a NUL at path[5].
    EXPECT_EQ(6u, CeGetModuleFileName(process.get(), path, 6));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER), GetLastError());
    EXPECT_EQ(expected.substr(0, 5), path);
    EXPECT_EQ(L'#', path[6]) << "nothing written past the buffer";

    // A null process handle or a null buffer gives 0.
    EXPECT_EQ(0u, CeGetModuleFileName(nullptr, path, MAX_PATH));
    EXPECT_EQ(0u, CeGetModuleFileName(process.get(), nullptr, MAX_PATH));
}

}  // namespace
