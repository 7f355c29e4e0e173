// The exclusion key: which rows are shown, what is written for them, and the rows of hidden
// programs that do not run.
#include "core_fixture.h"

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
        {1, 1, L"pword.exe", 1},         // missing: shown, and 1 is written
        {2, 0, L"games.exe", 0},
        {3, 1, L"iexplore.exenews", 1},  // the task's own key comes first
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
    // Setting never guesses from the title: it writes under the name.
    core_.SetTaskShown(Row(4), true);
    EXPECT_EQ(1u, Stored(L"viewer.exe"));
    EXPECT_EQ(0, core_.IsTaskShown(Row(4)));
}

// Every paint asks every row; the key is read, and a missing value written, once per program
// key, and read again when the options were saved or the program's key changed.
TEST_F(CoreTest, WhatTheKeySaysIsKeptUntilTheOptionsAreSaved) {
    FakeProgramPtr word = MakeProgram(10, 0x100, L"pword.exe", L"Word");
    services_->programs = {word};
    Refresh();
    EXPECT_EQ(1, core_.IsTaskShown(Row(1)));
    EXPECT_EQ(1u, Stored(L"pword.exe"));
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kExclusionPath, L"pword.exe");
    EXPECT_EQ(1, core_.IsTaskShown(Row(1)));
    EXPECT_EQ(99u, Stored(L"pword.exe")) << "written once, not on every question";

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
    EXPECT_EQ(1u, Stored(L"pword.exeletter"));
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
    core_.AddExcludedPrograms();
    EXPECT_EQ((std::vector<std::wstring>{L"Word", L"Solitaire", L"maps.exe"}), Titles());
    EXPECT_EQ(0u, Row(2).processId);
    EXPECT_EQ(nullptr, Row(2).window);

    services_->ProgramsChanged();
    Refresh();
    EXPECT_EQ((std::vector<std::wstring>{L"Word"}), Titles());
}

TEST_F(CoreTest, HiddenProgramsAreFoundWithoutARefreshToo) {
    testreg::WriteDword(HKEY_CURRENT_USER, kExclusionPath, L"games.exe", 0);
    core_.AddExcludedPrograms();  // as the options dialog does on a fresh object
    EXPECT_EQ(1, services_->created);
    ASSERT_EQ(1u, core_.rows().size());
    EXPECT_EQ(L"games.exe", Row(0).name);
}

}  // namespace
