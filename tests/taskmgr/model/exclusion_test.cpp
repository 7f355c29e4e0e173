// The exclusion key: which rows are shown, what is written for them, and the rows of hidden
// programs that do not run.
#include "core_fixture.h"

#include <algorithm>

namespace {

constexpr wchar_t kExclusionPath[] = L"Software\\Movarin\\TaskManagerExcludeList";

DWORD Stored(const wchar_t* name) {
    return testreg::ReadDword(HKEY_CURRENT_USER, kExclusionPath, name, 99);
}

TEST_F(CoreTest, ShownRowsFollowTheExclusionKey) {
    FakeProgramPtr word = MakeProgram(10, 0x100, L"pword.exe", L"Word");
    FakeProgramPtr hidden = MakeProgram(20, 0x200, L"games.exe", L"Solitaire");
    FakeProgramPtr multi = MakeProgram(30, 0x300, L"iexplore.exe", L"News");
    multi->multiProcessName = L"iexplore.exenews";
    FakeProgramPtr perTitle = MakeProgram(40, 0x400, L"viewer.exe", L"Map");
    services_->programs = {word, hidden, multi, perTitle};
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"games.exe", 0);
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"VIEWER.EXEMAP", 0);
    Refresh();

    EXPECT_EQ(1, core_.IsTaskShown(Row(0)));  // the system row has no key
    struct Expect {
        size_t row;
        int shown;
        const wchar_t* key;
        DWORD stored;
    } expects[] = {
        {1, 1, L"pword.exe", 99},        // missing: shown, and nothing is written
        {2, 0, L"games.exe", 0},
        {3, 1, L"iexplore.exenews", 99},  // the task's own key comes first
        {4, 0, L"VIEWER.EXEMAP", 0},     // name and title, when such a value exists
    };
    for (const Expect& e : expects) {
        SCOPED_TRACE(e.key);
        EXPECT_EQ(e.shown, core_.IsTaskShown(Row(e.row)));
        EXPECT_EQ(e.stored, Stored(e.key));
    }
    EXPECT_EQ(99u, Stored(L"viewer.exe"));
    EXPECT_EQ(3, core_.CountShownRows());

    core_.SetTaskShown(Row(1), false);
    EXPECT_EQ(0u, Stored(L"pword.exe"));
    core_.SetTaskShown(Row(1), true);
    EXPECT_EQ(99u, Stored(L"pword.exe")) << "shown is the default: no value";
    // Hiding never guesses from the title: it writes under the name. Showing takes away the
    // value under name and title too, which would keep the program hidden.
    core_.SetTaskShown(Row(4), false);
    EXPECT_EQ(0u, Stored(L"viewer.exe"));
    core_.SetTaskShown(Row(4), true);
    EXPECT_EQ(99u, Stored(L"viewer.exe"));
    EXPECT_EQ(99u, Stored(L"VIEWER.EXEMAP"));
    EXPECT_EQ(1, core_.IsTaskShown(Row(4)));
}

// The panel asks every program it shows, window title after window title: the key used to
// get a value 1 for each, never taken away, and grew without end. It holds only what the
// person hid; the values 1 of earlier versions still read as shown.
TEST_F(CoreTest, ShowingProgramsWritesNothing) {
    testreg::DeleteTree(HKEY_CURRENT_USER, kExclusionPath);
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"pold.exe", 1);
    std::vector<FakeProgramPtr> programs;
    for (int i = 0; i < 40; ++i) {
        programs.push_back(MakeProgram(10 + i, 0x100 + i, L"pword.exe", L"Letter"));
        programs.back()->multiProcessName = L"pword.exeletter " + std::to_wstring(i);
    }
    programs.push_back(MakeProgram(99, 0x999, L"pold.exe", L"Old"));
    services_->programs = programs;
    Refresh();
    ASSERT_EQ(42u, core_.rows().size());
    for (size_t row = 1; row < core_.rows().size(); ++row)
        EXPECT_EQ(1, core_.IsTaskShown(Row(row)));
    EXPECT_EQ(1u, Stored(L"pold.exe"));
    HKEY opened = nullptr;
    DWORD values = 0;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kExclusionPath, 0, KEY_READ, &opened) == ERROR_SUCCESS) {
        RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values,
                         nullptr, nullptr, nullptr, nullptr);
        RegCloseKey(opened);
    }
    EXPECT_EQ(1u, values) << "the key holds only the value it held";
}

// Every paint asks every row; the key is read, and a missing value written, once per program
// key, and read again when the options were saved or the program's key changed.
TEST_F(CoreTest, WhatTheKeySaysIsKeptUntilTheOptionsAreSaved) {
    FakeProgramPtr word = MakeProgram(10, 0x100, L"pword.exe", L"Word");
    services_->programs = {word};
    Refresh();
    EXPECT_EQ(1, core_.IsTaskShown(Row(1)));
    EXPECT_EQ(99u, Stored(L"pword.exe")) << "shown: nothing written";

    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"pword.exe", 0);
    EXPECT_EQ(1, core_.IsTaskShown(Row(1))) << "not saved yet";
    testreg::WriteDword(HKEY_CURRENT_USER, L"Software\\Movarin\\TaskManager",
                        L"LastModifiedTime", 5);
    Refresh();
    EXPECT_EQ(0, core_.IsTaskShown(Row(1)));

    // Its icon, asked again, names the program by its window title: a key of its own.
    word->multiProcessName = L"pword.exeletter";
    core_.DropTaskIcons(Row(1), 0);
    core_.FetchTaskIcon(Row(1), false);
    EXPECT_EQ(1, core_.IsTaskShown(Row(1)));
    EXPECT_EQ(99u, Stored(L"pword.exeletter"));
}

TEST_F(CoreTest, HiddenProgramsThatDoNotRunGetRowsUntilTheNextWalk) {
    services_->programs = {MakeProgram(10, 0x100, L"pword.exe", L"Word")};
    FakeProgramPtr games = MakeProgram(0, 0, L"games.exe", L"Solitaire");
    services_->installed[L"games.exe"] = games;
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"PWORD.EXE", 0);  // runs
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"games.exe", 0);
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"maps.exe", 1);
    testreg::WriteString(HKEY_CURRENT_USER, kExclusionPath, L"notes.exe", L"0");  // no DWORD
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath,
                        L"a-name-longer-than-fifty-characters-is-never-read.exe", 0);
    Refresh();
    // A hidden program's row holds its name until its task is asked for; every hidden
    // program has one, whatever the length of its name. A value 1 (shown) is the default:
    // earlier versions wrote one for every program shown; it gets no row, and it stays, since
    // listing the rows is no choice of the person's. Every stored value counts as a row until
    // it is read.
    core_.AddExcludedPrograms();
    EXPECT_EQ(2 + 5, core_.ListedRowCount()) << "the rows and every stored value, none read";
    int taken = 0;
    for (int row = 0; row < core_.ListedRowCount(); ++row) taken += core_.ReadListedRow(row);
    EXPECT_EQ(3, taken) << "1, no DWORD, a program that runs";
    ASSERT_EQ(4, core_.ListedRowCount());
    const std::wstring longName = L"a-name-longer-than-fifty-characters-is-never-read.exe";
    // The hidden programs come in the key's order of values, whatever that is.
    auto sortedTitles = [this] {
        std::vector<std::wstring> titles;
        for (int row = 1; row < core_.ListedRowCount(); ++row)
            titles.push_back(core_.ListedRow(row).title);
        std::sort(titles.begin() + 1, titles.end());
        return titles;
    };
    EXPECT_EQ((std::vector<std::wstring>{L"Word", longName, L"games.exe"}), sortedTitles());
    EXPECT_EQ(0, services_->byNameCalls);
    EXPECT_EQ(1u, Stored(L"maps.exe"));
    for (int row = 2; row < core_.ListedRowCount(); ++row)
        EXPECT_TRUE(core_.CompleteExcludedRow(core_.ListedRow(row)));
    EXPECT_FALSE(core_.CompleteExcludedRow(core_.ListedRow(2))) << "once";
    EXPECT_EQ((std::vector<std::wstring>{L"Word", L"Solitaire", longName}), sortedTitles());
    EXPECT_EQ(2, services_->byNameCalls);
    EXPECT_EQ(0u, core_.ListedRow(2).processId);
    EXPECT_EQ(nullptr, core_.ListedRow(2).window);
    EXPECT_EQ(2u, core_.rows().size()) << "the panel's rows are the running programs'";

    services_->ProgramsChanged();
    Refresh();
    EXPECT_EQ((std::vector<std::wstring>{L"Word"}), Titles());
    EXPECT_EQ(2, core_.ListedRowCount());
}

TEST_F(CoreTest, HiddenProgramsAreFoundWithoutARefreshToo) {
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"games.exe", 0);
    core_.AddExcludedPrograms();  // as the options dialog does on a fresh object
    ASSERT_EQ(1, core_.ListedRowCount());
    EXPECT_EQ(L"games.exe", core_.ListedRow(0).name);
    EXPECT_TRUE(core_.CompleteExcludedRow(core_.ListedRow(0)));
    EXPECT_EQ(1, services_->created);
}

}  // namespace
