// The name cache on a small program folder: what the scan keys, the state machine of the
// cache objects (first scan; a miss scans again only when a folder changed, and a program's
// new window titles never), and stopping a scan.
#include <gtest/gtest.h>

#include <string>

#include "name_cache.h"
#include "name_cache_seams.h"
#include "name_cache_state.h"
#include "program_scan.h"
#include "program_tree.h"
#include "owners/raii.h"

namespace {

raii::ComPtr<IMNameCache4> NewCache() {
    raii::ComPtr<IMNameCache4> cache;
    EXPECT_EQ(S_OK, MNameCache::CreateInstance(IID_IMNameCache4, cache.put_void()));
    return cache;
}

struct Answer {
    HRESULT hr = E_UNEXPECTED;
    long kind = -1;
    std::wstring path;
    bool hasPath = false;
};

Answer Ask(IMNameCache4* cache, const wchar_t* name) {
    Answer answer;
    raii::Bstr key(name);
    raii::Bstr path;
    answer.hr = cache->GetIconAndPath(key.get(), &answer.kind, path.put());
    answer.hasPath = path.get() != nullptr;
    answer.path = path.c_str();
    return answer;
}

// Starts the first scan through a cache object of its own and waits for it.
void ScanOnce() {
    auto starter = NewCache();
    EXPECT_EQ(S_FALSE, starter->GetIconAndPath(nullptr, nullptr, nullptr));
    EXPECT_TRUE(namecache::ScanInProgress());
    ASSERT_TRUE(WaitForScanEnd());
}

class NameCacheTest : public testing::Test {
protected:
    void SetUp() override {
        tree_.AddProgram(L"pword.exe");
        tree_.AddFile(L"pcalc.exe");
        // The Start menu's shortcut names pword.exe "Word".
        tree_.AddShortcut(L"Start Menu\\Word.lnk", L"\\Windows\\pword.exe");
        // One directly in the program folder for the same program yields to it.
        tree_.AddShortcut(L"Writer.lnk", L"\\Windows\\pword.exe");
        tree_.AddShortcut(L"Start Menu\\Programs\\Notes.lnk", L"\\Windows\\pnotes.exe  -N  Draft ");
        tree_.AddFile(L"Start Menu\\broken.lnk", "no shortcut");
        std::wstring deep;
        for (int level = 2; level <= 21; ++level) {
            deep += L"d" + std::to_wstring(level) + L"\\";
            tree_.AddFile(deep + L"level" + std::to_wstring(level) + L".exe");
        }
    }

    ProgramTree tree_;
};

TEST_F(NameCacheTest, ScanKeysProgramsShortcutsAndTitles) {
    ScanOnce();
    auto cache = NewCache();
    const std::wstring word = tree_.DevicePath(L"start menu\\word.lnk");
    const std::wstring notes = tree_.DevicePath(L"start menu\\programs\\notes.lnk");
    struct Row {
        const wchar_t* name;
        HRESULT hr;
        long kind;
        std::wstring path;
    } rows[] = {
        {L"pword.exe", S_OK, 1, word},
        {L"PWord.EXEWord", S_OK, 1, word},  // executable name + title, any case
        {L"pnotes.exe", S_OK, 1, notes},
        {L"pnotes.exe-n  draft", S_OK, 1, notes},  // + the trimmed, lower-cased arguments
        {L"pnotes.exenotes", S_OK, 1, notes},
        {L"pcalc.exe", S_OK, 2, tree_.DevicePath(L"pcalc.exe")},
        {L"level20.exe", S_OK, 2, tree_.DevicePath(
             L"d2\\d3\\d4\\d5\\d6\\d7\\d8\\d9\\d10\\d11\\d12\\d13\\d14\\d15\\d16\\d17\\d18\\d19\\"
             L"d20\\level20.exe")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::string(r.name, r.name + wcslen(r.name)));
        const Answer answer = Ask(cache.get(), r.name);
        EXPECT_EQ(r.hr, answer.hr);
        EXPECT_EQ(r.kind, answer.kind);
        EXPECT_EQ(r.path, answer.path);
    }

    raii::Bstr title;
    EXPECT_EQ(S_OK, cache->GetName(raii::Bstr(L"PWORD.exe").get(), title.put()));
    EXPECT_STREQ(L"Word", title.c_str());
    EXPECT_EQ(S_OK, cache->GetName(raii::Bstr(L"pnotes.exe").get(), title.put()));
    EXPECT_STREQ(L"Notes", title.c_str());

    // Below the 20th level nothing is seen.
    const Answer tooDeep = Ask(cache.get(), L"level21.exe");
    EXPECT_EQ(S_FALSE, tooDeep.hr);
    EXPECT_EQ(0, tooDeep.kind);
    EXPECT_FALSE(tooDeep.hasPath);
}

TEST(ShortcutTargetSplit, ExecutableNameAndArguments) {
    struct Row {
        const wchar_t* target;
        const wchar_t* exeName;
        const wchar_t* arguments;
    } rows[] = {
        {L"\\Windows\\pword.exe", L"pword.exe", L""},
        {L"\\Windows\\PNotes.EXE -n", L"pnotes.exe -n", L""},  // ".exe" is looked for as written
        {L"\\Windows\\pnotes.exe  -N  x ", L"pnotes.exe", L"-n  x"},
        // A quote stays in front of a name that no folder precedes.
        {L"\"\\Windows\\pword.exe\" -n", L"pword.exe", L"\" -n"},
        {L"\"pword.exe\" -n", L"\"pword.exe", L"\" -n"},
        {L"\\Windows\\Notes\\letter.txt", L"letter.txt", L""},
        {L".exe x", L".exe x", L""},  // ".exe" at the very start does not end a name
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << std::string(r.target, r.target + wcslen(r.target)));
        const namecache::ShortcutTarget split = namecache::SplitShortcutTarget(r.target);
        EXPECT_EQ(r.exeName, split.exeName);
        EXPECT_EQ(r.arguments, split.arguments);
    }
}

// Asks `name` and, when the question started a scan, waits for it: 1 when it did.
int AskCountingScan(IMNameCache4* cache, const std::wstring& name) {
    Ask(cache, name.c_str());
    if (!namecache::ScanInProgress()) return 0;
    EXPECT_TRUE(WaitForScanEnd());
    return 1;
}

// The folders' times are looked at no more than once a second.
void LetTheFolderCheckCome() { Sleep(1100); }

// A miss after a finished scan of folders that have not changed since: "not found" at once,
// for good, without a scan that could find nothing new. A program installed later changes its
// folder: its first question scans again and finds it.
TEST_F(NameCacheTest, MissAfterAScanIsNotFoundUntilAFolderChanges) {
    auto cache = NewCache();
    const Answer first = Ask(cache.get(), L"pword.exe");
    EXPECT_EQ(S_FALSE, first.hr) << "the first question starts the first scan";
    EXPECT_EQ(3, first.kind);
    EXPECT_EQ(3, Ask(cache.get(), L"pcalc.exe").kind) << "every answer waits for the scan";
    ASSERT_TRUE(WaitForScanEnd());
    EXPECT_EQ(1, Ask(cache.get(), L"pword.exe").kind);

    for (int i = 0; i < 2; ++i) {
        const Answer gone = Ask(cache.get(), L"ghost.exe");
        EXPECT_EQ(S_FALSE, gone.hr);
        EXPECT_EQ(0, gone.kind);
        EXPECT_FALSE(gone.hasPath);
        EXPECT_FALSE(namecache::ScanInProgress()) << "no scan";
    }
    LetTheFolderCheckCome();
    EXPECT_EQ(0, Ask(cache.get(), L"ghost.exe").kind) << "the folders are as they were";
    EXPECT_FALSE(namecache::ScanInProgress());

    // Installed after the scan: its folder changed, and the programs known missing with it.
    tree_.AddFile(L"late.exe");
    tree_.AddFile(L"ghost.exe");
    LetTheFolderCheckCome();
    EXPECT_EQ(3, Ask(cache.get(), L"late.exe").kind);
    ASSERT_TRUE(WaitForScanEnd());
    EXPECT_EQ(2, Ask(cache.get(), L"late.exe").kind);
    EXPECT_EQ(2, Ask(cache.get(), L"ghost.exe").kind);
    EXPECT_EQ(2, namecache::ScansStartedForTests());

    // Questions without a name or an answer slot change nothing.
    long kind = 9;
    raii::Bstr path;
    EXPECT_EQ(S_FALSE, cache->GetIconAndPath(raii::Bstr(L"pword.exe").get(), nullptr, path.put()));
    EXPECT_EQ(S_FALSE, cache->GetIconAndPath(nullptr, &kind, path.put()));
    EXPECT_EQ(9, kind);
}

// Programs whose window titles change (a document's name in each) used to start a full scan
// of the program folder at every new title, and every title stayed in the set of missing
// names. A scan finds a title only through a shortcut to the program, so the program's miss
// settles all its titles: no scan after the first, and the programs known missing are few
// however many ran.
TEST_F(NameCacheTest, NewWindowTitlesStartNoScan) {
    ScanOnce();
    auto cache = NewCache();
    int scans = 0;
    for (int i = 0; i < 20; ++i) {
        const std::wstring document = L"letter " + std::to_wstring(i) + L".txt - word";
        scans += AskCountingScan(cache.get(), L"pword.exe" + document);
        scans += AskCountingScan(cache.get(), L"ghost.exe" + document);
    }
    EXPECT_EQ(0, scans) << "scans for 40 new titles of two programs";
    EXPECT_EQ(1, Ask(cache.get(), L"PWord.EXEWord").kind) << "a shortcut's title still answers";
    EXPECT_EQ(1, Ask(cache.get(), L"pword.exe").kind);

    LetTheFolderCheckCome();
    for (int i = 0; i < 600; ++i) scans += AskCountingScan(cache.get(), L"p" + std::to_wstring(i) + L".exe");
    EXPECT_EQ(0, scans) << "scans for 600 programs without a file or shortcut";
    EXPECT_LE(namecache::MissingNamesForTests(), 512u);
    EXPECT_EQ(0, Ask(cache.get(), L"ghost.exeletter 0.txt - word").kind);
    EXPECT_EQ(1, namecache::ScansStartedForTests());
}

// Names answered while a scan ran and missing after it: that scan settles them, without one
// more, whichever cache object asks (each services object has one of its own); a program
// installed later is still found by the scan its first question starts.
TEST_F(NameCacheTest, TheScanSettlesEveryNameAskedWhileItRan) {
    auto cache = NewCache();
    const wchar_t* const unknown[] = {L"pword.exeletter 1", L"pword.exeletter 2",
                                      L"pword.exeletter 3", L"ghost.exe"};
    // Held, a scan meets every question below however long the test waits between them.
    namecache::HoldScanForTests(true);
    EXPECT_EQ(3, Ask(cache.get(), L"pword.exe").kind) << "the first scan";
    for (const wchar_t* name : unknown) EXPECT_EQ(3, Ask(cache.get(), name).kind);
    namecache::HoldScanForTests(false);
    ASSERT_TRUE(WaitForScanEnd());

    auto other = NewCache();
    EXPECT_EQ(S_FALSE, other->GetIconAndPath(nullptr, nullptr, nullptr));
    for (IMNameCache4* asking : {other.get(), cache.get()}) {
        for (const wchar_t* name : unknown) {
            SCOPED_TRACE(testing::Message() << std::string(name, name + wcslen(name)));
            const Answer answer = Ask(asking, name);
            EXPECT_EQ(S_FALSE, answer.hr);
            EXPECT_EQ(0, answer.kind);
            EXPECT_FALSE(namecache::ScanInProgress());
        }
    }
    EXPECT_EQ(1, Ask(cache.get(), L"pword.exe").kind);
    EXPECT_EQ(1, namecache::ScansStartedForTests());

    tree_.AddProgram(L"ppad.exe");
    tree_.AddShortcut(L"Start Menu\\Programs\\Pad.lnk", L"\\Windows\\ppad.exe");
    LetTheFolderCheckCome();
    EXPECT_EQ(3, Ask(cache.get(), L"ppad.exe").kind) << "a new program's first question";
    ASSERT_TRUE(WaitForScanEnd());
    const Answer pad = Ask(cache.get(), L"ppad.exe");
    EXPECT_EQ(1, pad.kind);
    EXPECT_EQ(tree_.DevicePath(L"start menu\\programs\\pad.lnk"), pad.path);
    raii::Bstr title;
    EXPECT_EQ(S_OK, cache->GetName(raii::Bstr(L"ppad.exe").get(), title.put()));
    EXPECT_STREQ(L"Pad", title.c_str());
    for (const wchar_t* name : unknown) EXPECT_EQ(0, Ask(cache.get(), name).kind);
    EXPECT_FALSE(namecache::ScanInProgress());
}

// An empty name is never found and never recorded as missing, so each question for it
// used to start a full scan of the program folder.
TEST_F(NameCacheTest, EmptyNameStartsNoScan) {
    ScanOnce();
    auto cache = NewCache();
    EXPECT_EQ(1, Ask(cache.get(), L"pword.exe").kind);
    for (int i = 0; i < 2; ++i) {
        const Answer empty = Ask(cache.get(), L"");
        EXPECT_EQ(S_FALSE, empty.hr);
        EXPECT_EQ(0, empty.kind);
        EXPECT_FALSE(namecache::ScanInProgress());
    }
}

TEST_F(NameCacheTest, GetNameAnswersFromTheSecondQuestion) {
    ScanOnce();
    auto cache = NewCache();
    raii::Bstr title(L"stale");
    EXPECT_EQ(S_FALSE, cache->GetName(raii::Bstr(L"pword.exe").get(), title.put()));
    EXPECT_EQ(nullptr, title.get());
    EXPECT_FALSE(namecache::ScanInProgress()) << "GetName starts no scan";
    EXPECT_EQ(S_OK, cache->GetName(raii::Bstr(L"pword.exe").get(), title.put()));
    EXPECT_STREQ(L"Word", title.c_str());
    EXPECT_EQ(S_FALSE, cache->GetName(raii::Bstr(L"pcalc.exe").get(), title.put()))
        << "a program without a shortcut has no title";
    EXPECT_EQ(S_FALSE, cache->GetName(nullptr, title.put()));
    EXPECT_EQ(E_POINTER, cache->GetName(raii::Bstr(L"pword.exe").get(), nullptr));

    // While a scan runs nothing is answered.
    tree_.AddFile(L"ghost.exe");
    LetTheFolderCheckCome();
    Ask(cache.get(), L"ghost.exe");
    ASSERT_TRUE(namecache::ScanInProgress());
    EXPECT_EQ(S_FALSE, cache->GetName(raii::Bstr(L"pword.exe").get(), title.put()));
    ASSERT_TRUE(WaitForScanEnd());
}

// Releasing any cache object stops the shared scan, which then counts as finished.
TEST(NameCacheStop, ReleaseStopsTheScan) {
    ProgramTree tree;
    for (int i = 0; i < 600; ++i) tree.AddFile(L"many\\p" + std::to_wstring(i) + L".exe");
    auto asking = NewCache();
    auto other = NewCache();
    EXPECT_EQ(S_FALSE, asking->GetIconAndPath(nullptr, nullptr, nullptr));
    Sleep(250);
    ASSERT_TRUE(namecache::ScanInProgress()) << "600 entries take at least 600 ms";
    const DWORD released = GetTickCount();
    other.reset();
    ASSERT_TRUE(WaitForScanEnd());
    EXPECT_LT(GetTickCount() - released, 200u);
    EXPECT_TRUE(namecache::ScanEverFinished());

    // A new object's first question starts no scan after one has finished.
    auto later = NewCache();
    EXPECT_EQ(S_FALSE, later->GetIconAndPath(nullptr, nullptr, nullptr));
    EXPECT_FALSE(namecache::ScanInProgress());
}

}  // namespace
