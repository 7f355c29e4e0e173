// What activating each kind of item starts or opens, recorded through the program-start and
// shell-execute seams, and the call log's fallbacks.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ce_calls/ce_shell_execute.h"
#include "device_state/device_section.h"
#include "device/standin_setup.h"
#include "item_activation.h"
#include "item_store.h"
#include "registry_sandbox.h"
#include "test_hooks/test_seams.h"
#include "worker_test_support.h"

namespace {

// One start caught by the program-start hook: the program path as passed, and whatever followed
// its quoted path and the single separating blank.
struct Started {
    std::wstring program, arguments;
};
// One shell open as the shell-execute hook saw it; null parameters and directory are stored as
// empty strings, so rows can compare them with L"".
struct Opened {
    std::wstring file, parameters, directory;
    ULONG mask;
    int show;
};

// Every start, shell open and message box goes to a hook that records it and reports success.
// TearDown removes all three hooks, so a later test without hooks gets the real calls.
class ActivationTest : public testing::Test {
protected:
    void SetUp() override {
        // Launcher settings such as InstallFolder are deleted first, so one test's values never
        // reach another.
        testreg::DeleteTree(HKEY_CURRENT_USER, L"Software\\MovarinLauncher");
        device::Section(L"StorageCards").Clear();
        device::Section(L"Phone").Clear();
        // The hook expects the line to begin with the program's quoted path. For example, app
        // \Windows\tmail.exe with line "\Windows\tmail.exe" -service "SMS" records the arguments
        // -service "SMS". It returns TRUE with a zeroed PROCESS_INFORMATION, so no handles come
        // back.
        seams::SetProgramStartHook([this](const wchar_t* app, const wchar_t* line,
                                          PROCESS_INFORMATION* info) {
            // The arguments follow the program's own quoted path and a blank.
            const std::wstring prefix = L"\"" + std::wstring(app) + L"\"";
            std::wstring full = line;
            EXPECT_EQ(0u, full.find(prefix));
            std::wstring arguments = full.substr(prefix.size());
            // This drops the one blank after the quoted path. A line holding only the path leaves
            // the arguments empty.
            if (!arguments.empty()) arguments.erase(0, 1);
            starts_.push_back({app, arguments});
            *info = PROCESS_INFORMATION{};
            return TRUE;
        });
        // Only the "open" verb is accepted. hProcess is set to null, so no process handle is
        // returned from a call that did not start anything.
        seams::SetShellExecuteHook([this](SHELLEXECUTEINFOW* info) {
            EXPECT_EQ(std::wstring(L"open"), info->lpVerb);
            opens_.push_back({info->lpFile, info->lpParameters ? info->lpParameters : L"",
                              info->lpDirectory ? info->lpDirectory : L"", info->fMask,
                              info->nShow});
            info->hProcess = nullptr;
            return TRUE;
        });
        // Each box is recorded as "text|caption|type" and answered with IDOK, so tests compare the
        // whole box in one string.
        seams::SetMessageBoxHook([this](HWND, const wchar_t* text, const wchar_t* caption, UINT type) {
            boxes_.push_back(std::wstring(text) + L"|" + caption + L"|" + std::to_wstring(type));
            return IDOK;
        });
    }
    void TearDown() override {
        seams::SetProgramStartHook(nullptr);
        seams::SetShellExecuteHook(nullptr);
        seams::SetMessageBoxHook(nullptr);
    }

    // Items are built with the fixture's store_, which outlives them. Callers pass .get(), so each
    // item lives only for the statement that activates it.
    std::unique_ptr<LauncherItem> Item(int kind, const std::wstring& file,
                                       const std::wstring& params = L"", int appId = 0) {
        auto item = std::make_unique<LauncherItem>(kind, file, L"t", L"", params, &store_);
        item->SetAppId(appId);
        return item;
    }

    ItemStore store_;
    std::vector<Started> starts_;
    std::vector<Opened> opens_;
    std::vector<std::wstring> boxes_;
};

// The storage card is added so the card row resolves to the folder "Storage Card", which has a
// blank and so must reach fexplore.exe quoted.
TEST_F(ActivationTest, ProgramStartsByKind) {
    device::AddStorageCard(L"Storage Card", 512, 100);
    struct Row {
        int kind;
        const wchar_t* file;
        int appId;
        const wchar_t* program;  // null: nothing is started
        const wchar_t* arguments;
    } rows[] = {
        {kKindApplet, L"cplmain.cpl", 5, L"\\Windows\\ctlpnl.exe", L"cplmain.cpl,5"},
        {kKindBattery, L"MovarinBattery", 0, L"\\Windows\\ctlpnl.exe", L"cplmain.cpl,3"},
        {kKindMemory, L"MovarinMemory", 0, L"\\Windows\\ctlpnl.exe", L"cplmain.cpl,4,2"},
        {kKindMail, L"MovarinMail", 0, L"\\Windows\\tmail.exe", L""},
        {kKindSms, L"MovarinSMS", 0, L"\\Windows\\tmail.exe", L"-service \"SMS\""},
        {kKindMainStorage, L"MovarinMainMem", 0, L"\\Windows\\fexplore.exe", L"\\"},
        // The card's folder is one argument, however it is named.
        {kKindStorageCard, L"MovarinFlash", 0, L"\\Windows\\fexplore.exe", L"\"Storage Card\""},
        // No "." (or a leading one): File Explorer on the path, as one argument.
        {kKindFolder, L"\\My Documents\\Music", 0, L"\\windows\\fexplore.exe",
         L"\"\\My Documents\\Music\""},
        {kKindProgram, L".hidden", 0, L"\\windows\\fexplore.exe", L".hidden"},
        {kKindFolder, L"\\Temp -s", 0, L"\\windows\\fexplore.exe", L"\"\\Temp -s\""},
        // A backslash before the closing quote would escape it: it is doubled.
        {kKindFolder, L"\\My Docs\\", 0, L"\\windows\\fexplore.exe", L"\"\\My Docs\\\\\""},
        // A path that would close the quotes early starts nothing.
        {kKindFolder, L"\\Temp\" \\Windows", 0, nullptr, nullptr},
    };
    // starts_ is cleared on every row, so each row checks only its own start. A row with a null
    // program must start nothing at all. opens_ is checked once at the end, because none of these
    // kinds goes through the shell.
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.kind << " " << testing::PrintToString(std::wstring(r.file)));
        starts_.clear();
        ActivateItem(Item(r.kind, r.file, L"", r.appId).get());
        if (!r.program) {
            EXPECT_TRUE(starts_.empty());
            continue;
        }
        ASSERT_EQ(1u, starts_.size());
        EXPECT_EQ(r.program, starts_[0].program);
        EXPECT_EQ(r.arguments, starts_[0].arguments);
    }
    EXPECT_TRUE(opens_.empty());
}

// Program, document, custom file, web site and a folder whose name has a "." all go to the shell
// with the same mask and show value. Parameters are passed through unchanged.
TEST_F(ActivationTest, OpenThroughTheShell) {
    struct Row {
        int kind;
        const wchar_t* file;
        const wchar_t* params;
        Opened expected;
    } rows[] = {
        {kKindProgram, L"\\Program Files\\App\\app.exe", L"-x \"y\"",
         {L"\\Program Files\\App\\app.exe", L"-x \"y\"", L"", 0x40, SW_SHOWNORMAL}},
        {kKindDocument, L"\\My Documents\\a b.txt", L"", {L"\\My Documents\\a b.txt", L"", L"", 0x40, 1}},
        {kKindCustomFile, L"\\x.mp3", L"", {L"\\x.mp3", L"", L"", 0x40, 1}},
        {kKindWebSite, L"http://example.org/a", L"", {L"http://example.org/a", L"", L"", 0x40, 1}},
        {kKindFolder, L"\\My.Folder", L"", {L"\\My.Folder", L"", L"", 0x40, 1}},
        // A folder row opens its folder as the directory, with no file.
        {kKindFolderGroup, L"\\My Documents\\Pics.d", L"", {L"", L"", L"\\My Documents\\Pics.d", 0x40, 1}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        opens_.clear();
        ActivateItem(Item(r.kind, r.file, r.params).get());
        ASSERT_EQ(1u, opens_.size());
        EXPECT_EQ(r.expected.file, opens_[0].file);
        EXPECT_EQ(r.expected.parameters, opens_[0].parameters);
        EXPECT_EQ(r.expected.directory, opens_[0].directory);
        EXPECT_EQ(r.expected.mask, opens_[0].mask);
        EXPECT_EQ(r.expected.show, opens_[0].show);
    }
    EXPECT_TRUE(starts_.empty());
}

TEST_F(ActivationTest, KindsWithoutActionAndItemsWithoutStore) {
    // These kinds, including -1 and 77, have no action. An item without a store, and a null item,
    // are ignored the same way: no start, no open, no box.
    for (int kind : {4, 7, 8, 9, 11, 12, 15, 19, 20, 22, 23, 36, 77, -1}) {
        SCOPED_TRACE(kind);
        ActivateItem(Item(kind, L"\\x\\y.exe").get());
    }
    LauncherItem loose(kKindMail, L"MovarinMail", L"t", L"", L"", nullptr);
    ActivateItem(&loose);
    ActivateItem(nullptr);
    EXPECT_TRUE(starts_.empty());
    EXPECT_TRUE(opens_.empty());
    EXPECT_TRUE(boxes_.empty());
}

// The setup item is known by its file name alone. The program is InstallFolder joined with
// tilerun.exe.
TEST_F(ActivationTest, SetupItemStartsTheOpenerFromTheInstallFolder) {
    testreg::WriteString(HKEY_CURRENT_USER, L"Software\\MovarinLauncher\\Launcher", L"InstallFolder",
                         L"\\Program Files\\Movarin");
    // Whatever its kind, the setup item opens the options.
    for (int kind : {kKindProgram, kKindMail}) {
        starts_.clear();
        ActivateItem(Item(kind, kSetupItemFile).get());
        ASSERT_EQ(1u, starts_.size());
        EXPECT_EQ(L"\\Program Files\\Movarin\\tilerun.exe", starts_[0].program);
        EXPECT_EQ(L"", starts_[0].arguments);
    }
    // A failed start is the only one reported.
    seams::SetProgramStartHook([](const wchar_t*, const wchar_t*, PROCESS_INFORMATION*) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    });
    ActivateItem(Item(kKindProgram, kSetupItemFile).get());
    ActivateItem(Item(kKindMail, L"MovarinMail").get());
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_EQ(0u, boxes_[0].find(L"Failed run \\Program Files\\Movarin\\tilerun.exe with error 2|Movarin Error"));
}

// With zero missed calls a box says so. With three, the phone library shows them, and nothing is
// opened or boxed.
TEST_F(ActivationTest, MissedCallsThroughThePhoneLibraryOrTheCallLogWindow) {
    const std::wstring exclamation = std::to_wstring(MB_ICONEXCLAMATION | MB_OK);
    device::SetMissedCalls(0);
    ActivateItem(Item(kKindMissedCalls, L"MovarinCalls").get());
    EXPECT_EQ(std::vector<std::wstring>{L"No missed calls|Movarin Launcher|" + exclamation}, boxes_);

    boxes_.clear();
    device::SetMissedCalls(3);
    ActivateItem(Item(kKindMissedCalls, L"MovarinCalls").get());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(opens_.empty());

    // The library cannot show it: the call log program is started, and without its window
    // the user is told.
    device::Section(L"Phone").WriteDword(L"ShowCallLogResult", DWORD(E_NOTIMPL));
    ActivateItem(Item(kKindMissedCalls, L"MovarinCalls").get());
    ASSERT_EQ(1u, opens_.size());
    EXPECT_EQ(L"\\Windows\\cprog.exe", opens_[0].file);
    EXPECT_EQ(L"\\Windows", opens_[0].directory);
    EXPECT_EQ(0x440u, opens_[0].mask);
    EXPECT_EQ(SW_HIDE, opens_[0].show);
    EXPECT_EQ(std::vector<std::wstring>{L"Can not init missed calls window|Movarin Launcher|" + exclamation},
              boxes_);

    // With the call log's window present it is shown and nothing is started.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"MSClog";
    RegisterClassW(&wc);
    HWND log = CreateWindowW(L"MSClog", L"Phone", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                             wc.hInstance, nullptr);
    ASSERT_TRUE(log);
    opens_.clear();
    boxes_.clear();
    ActivateItem(Item(kKindMissedCalls, L"MovarinCalls").get());
    EXPECT_TRUE(opens_.empty());
    EXPECT_TRUE(boxes_.empty());
    EXPECT_TRUE(IsWindowVisible(log));
    DestroyWindow(log);
}

// Without a hook the device's own program runs, found where the device keeps it.
TEST_F(ActivationTest, TheStandInProgramRecordsItsCommandLine) {
    seams::SetProgramStartHook(nullptr);
    ASSERT_TRUE(device::InstallStandIns());
    device::ClearProgramStarts();
    ActivateItem(Item(kKindSms, L"MovarinSMS").get());
    ActivateItem(Item(kKindMemory, L"MovarinMemory").get());
    EXPECT_TRUE(WaitFor([] { return !device::ProgramStarts(L"ctlpnl.exe").empty(); }, 20000));
    EXPECT_TRUE(WaitFor([] { return !device::ProgramStarts(L"tmail.exe").empty(); }, 20000));
    EXPECT_EQ(std::vector<std::wstring>{L"-service \"SMS\""}, device::ProgramStarts(L"tmail.exe"));
    EXPECT_EQ(std::vector<std::wstring>{L"cplmain.cpl,4,2"}, device::ProgramStarts(L"ctlpnl.exe"));
}

// File Explorer reads its command line by the desktop's rules: each folder reaches it as its
// one argument, whatever blanks and trailing backslashes the folder has.
TEST_F(ActivationTest, FileExplorerGetsTheFolderAsItsOneArgument) {
    // "fexplore.exe " is prepended so that CommandLineToArgvW has an argv[0]. Each folder must
    // then come back as exactly one argument, equal to itself. Trailing backslashes like "\My
    // Docs\\" are the case that quoting alone would break.
    seams::SetProgramStartHook(nullptr);
    ASSERT_TRUE(device::InstallStandIns());
    for (const wchar_t* folder : {L"\\My Docs\\", L"\\My Docs\\\\", L"\\My Documents\\Music",
                                  L"\\Temp\\", L"\\"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(folder)));
        device::ClearProgramStarts();
        ActivateItem(Item(kKindFolder, folder).get());
        ASSERT_TRUE(WaitFor([] { return !device::ProgramStarts(L"fexplore.exe").empty(); }, 20000));
        const std::wstring line = L"fexplore.exe " + device::ProgramStarts(L"fexplore.exe")[0];
        int count = 0;
        // CommandLineToArgvW allocates one block, which LocalFree releases after the arguments are
        // copied out.
        LPWSTR* argv = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_TRUE(argv);
        const std::vector<std::wstring> arguments(argv + 1, argv + count);
        LocalFree(argv);
        EXPECT_EQ(std::vector<std::wstring>{folder}, arguments) << testing::PrintToString(line);
    }
}

// A lone backslash needs no quotes and is returned as is. A tab forces quotes. An embedded quote
// is refused, with false, because no single argument could carry it safely through the quoting
// used here.
TEST(QuoteArgument, OneArgumentOrNone) {
    std::wstring out;
    EXPECT_TRUE(QuoteArgument(L"\\", out));
    EXPECT_EQ(L"\\", out);
    EXPECT_TRUE(QuoteArgument(L"a\tb", out));
    EXPECT_EQ(L"\"a\tb\"", out);
    EXPECT_FALSE(QuoteArgument(L"a\"b", out));
}

}  // namespace
